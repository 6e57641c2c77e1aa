#pragma once

// A text typed into a cell of the project window as the table keeps it: the Windows-1250 cell
// and, where the code page lacks some of its letters, the typed text itself as UTF-8 (the cell
// note a UTF-8 table writes back).

#include <QString>

#include <string>

namespace ui {

struct TypedCell {
    std::string cell;  // Windows-1250, "?" for each letter the code page lacks
    std::string utf8;  // the typed text when some letter is lacking, else empty

    bool operator==(const TypedCell&) const = default;
};

// The cell a typed text becomes.
TypedCell CellOfTyped(const QString& typed);

// The letters of typed that Windows-1250 lacks, each once in order of appearance, joined by
// ", " ("Ø, α"); empty when every letter is kept.
QString LettersLackingInCp1250(const QString& typed);

// What a refused text was meant for.
enum class RefusedText { Cell, Field, PastedRows };

// The message that refuses a text holding such letters in a table kept in Windows-1250,
// naming them and what stays unchanged.
QString LackingLettersRefusal(const QString& letters, RefusedText what = RefusedText::Cell);

}  // namespace ui
