#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The window's save-file dialog. A command sets its fields, calls Execute(), and on true reads
// FileName (a native path) and FilterIndex (the file type the user picked).
class TSaveDialog {
public:
    enum TOpenOption : unsigned {
        ofOverwritePrompt = 1u << 0,  // ask before an existing file is replaced
        ofHideReadOnly = 1u << 1,     // no read-only check box (Qt's dialog never shows one)
        ofEnableSizing = 1u << 2,     // the dialog can be resized
    };
    using TOpenOptions = unsigned;

    // Answers the dialog in place of the user: reads and sets the fields, gives what Execute()
    // is to give. Tests set it so that no modal dialog opens.
    using Executor = std::function<bool(TSaveDialog& dialog)>;

    explicit TSaveDialog(QWidget* owner = nullptr);

    // Pairs "description|patterns", joined by "|"; patterns within one pair split by ";",
    // e.g. "Word dokument (*.docx)|*.docx|RTF dokument (*.rtf)|*.rtf". An unpaired last
    // description is ignored.
    QString Filter;
    int FilterIndex = 1;  // 1-based entry of Filter; outside the range the first is offered
    QString DefaultExt;   // without the dot; added to a name typed without an extension
    QString FileName;     // offered name on entry; the chosen path after a true Execute()
    TOpenOptions Options = ofHideReadOnly | ofEnableSizing;
    Executor Answer;  // empty: the real dialog

    // Shows the modal dialog. True when the user chose a name: FileName and FilterIndex then
    // hold the choice. False on cancel, with every field as it was.
    bool Execute();

    // Filter as Qt name filters, "description (pattern pattern)", in order; a description
    // that already ends with "(pattern pattern)" is taken as it stands.
    QStringList NameFilters() const;

private:
    QWidget* owner_;
};
