/*
 * Turns typed Qt text into the Windows-1250 form the table stores, and names the letters that form
 * cannot hold. Both checks work by a round trip: text converted to the code page and back differs
 * from the typed text when a letter was lost.
 */
#include "ui/project_window/typed_text.h"

#include <QStringList>

#include "platform/encoding.h"
#include "text/literal.h"
#include "ui/shared/hr_text.h"

namespace ui {

using namespace text::literals;

TypedCell CellOfTyped(const QString& typed) {
    TypedCell cell{platform::FromQString(typed), {}};
    // Only a lossy round trip keeps the UTF-8 copy: "Zid Ø" comes back changed and keeps utf8,
    // while "Zid č" comes back equal and leaves it empty.
    if (platform::ToQString(cell.cell) != typed) {
        cell.utf8 = typed.toStdString();
    }
    return cell;
}

QString LettersLackingInCp1250(const QString& typed) {
    QStringList letters;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // A letter beyond the basic plane is a pair of UTF-16 units.
        const qsizetype length = typed[i].isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        const QString letter = typed.mid(i, length);
        // Skips the low unit of a pair so it is never tested alone; a high surrogate in the last
        // place is taken as one unit.
        i += length - 1;
        if (platform::ToQString(platform::FromQString(letter)) != letter &&
            !letters.contains(letter)) {
            letters.append(letter);
        }
    }
    return letters.join(QStringLiteral(", "));
}

QString LackingLettersRefusal(const QString& letters, RefusedText what) {
    QString unchanged;
    switch (what) {
        case RefusedText::Cell:
            unchanged = Hr("“. Ćelija nije promijenjena: upišite tekst bez tog znaka."_w);
            break;
        case RefusedText::Field:
            unchanged = Hr("“. Polje nije promijenjeno: upišite tekst bez tog znaka."_w);
            break;
        case RefusedText::PastedRows:
            unchanged = Hr("“. Retci nisu zalijepljeni: kopirajte ih bez tog znaka."_w);
            break;
    }
    // Opens with the Croatian opening quote, and each ending closes it after the letters.
    return Hr("Tablica se sprema u kodnoj stranici Windows-1250, u kojoj nema znaka „"_w) +
           letters + unchanged;
}

}  // namespace ui
