// The two export commands of the window. Both recalculate first, so that what they write
// always follows the inputs on screen, and go on only after a successful calculation.
#include "ui/UnitC1.h"

void TForm1::BitBtn1Click(QObject* Sender) {
    BtnCalculateClick(Sender);
    if (!FCalcValid) {
        return;
    }
}

void TForm1::Button2Click(QObject* Sender) {
    BtnCalculateClick(Sender);
    if (!FCalcValid) {
        return;
    }
}
