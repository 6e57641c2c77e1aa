/*
 * Turns the Filter string into Qt name filters, runs Qt's save dialog from the public fields, and
 * writes the user's choice back into FileName and FilterIndex. A set Answer replaces the whole
 * dialog, so tests never open a modal window.
 */
#include "ui/shared/TSaveDialog.h"

#include <QFileDialog>

TSaveDialog::TSaveDialog(QWidget* owner) : owner_(owner) {}

QStringList TSaveDialog::NameFilters() const {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps through description and pattern pairs; the bound i + 1 < size drops an unpaired last
    // description, so three parts give one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Patterns are split on ";" and trimmed, so "*.csv; *.txt" is listed as "(*.csv *.txt)".
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
        }
        const QString listed =
            QStringLiteral("(") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        // A description that already ends with its patterns, "RTF dokument (*.rtf)", is shown
        // as written rather than as "RTF dokument (*.rtf) (*.rtf)".
        filters << (parts[i].endsWith(listed) ? parts[i] : parts[i] + QLatin1Char(' ') + listed);
    }
    return filters;
}

bool TSaveDialog::Execute() {
    if (Answer) {
        return Answer(*this);
    }
    QFileDialog dialog(owner_);
    // Qt's own dialog rather than the desktop's, so that it speaks Croatian on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's dialog asks before overwriting unless told not to, so the question is switched off
    // whenever ofOverwritePrompt is absent.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (Options & ofOverwritePrompt) == 0);
    dialog.setSizeGripEnabled((Options & ofEnableSizing) != 0);

    const QStringList filters = NameFilters();
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const bool inRange = FilterIndex >= 1 && FilterIndex <= filters.size();
        // An index outside the list, such as 0 or 3 with two filters, preselects the first filter.
        dialog.selectNameFilter(filters[inRange ? FilterIndex - 1 : 0]);
    }
    if (!DefaultExt.isEmpty()) {
        dialog.setDefaultSuffix(DefaultExt);
    }
    if (!FileName.isEmpty()) {
        dialog.selectFile(FileName);
    }

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    FileName = dialog.selectedFiles().constFirst();
    // The chosen filter's text is looked up in the list to give the 1-based index; when it is not
    // found, FilterIndex keeps its value.
    const auto picked = filters.indexOf(dialog.selectedNameFilter());
    if (picked >= 0) {
        FilterIndex = static_cast<int>(picked) + 1;
    }
    return true;
}
