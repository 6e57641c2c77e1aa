// The exposure-class drawing on a window smaller than its layout: the drawing, the one control
// that reaches the layout's right and bottom edges, shrinks (aspect kept) until the whole
// layout fits the window without scrolling. Every other control keeps its place and size.

#include <QRect>
#include <QStyle>

#include "ui/main_window/UnitC1.h"
#include "ui/shared/artwork.h"
#include "ui_UnitC1.h"

namespace {

// Where the controls other than the drawing reach, in the scrolled client's pixels.
QRect OtherControlsExtent(const Ui::TForm1& c) {
    QRect extent;
    for (const QWidget* child : c.Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != c.Image1 && !child->isHidden()) {
            extent |= child->geometry();
        }
    }
    return extent;
}

// The extent's far corner as a size from the client's origin.
QSize ReachOf(const QRect& extent) {
    return {extent.x() + extent.width(), extent.y() + extent.height()};
}

}  // namespace

// The scroll area fills the window without margins or frame, so the window's size is the room
// the client has. Nothing changes while the drawing's full box fits (a screen with room for
// the layout).
void TForm1::FitDrawingIntoWindow() {
    Ui::TForm1& c = *ui_;
    const QRect others = OtherControlsExtent(c);
    QSize room = size() - QSize(c.Image1->x(), c.Image1->y());
    if (ReachOf(others).height() > height()) {
        // The other controls scroll anyway: the vertical bar takes its width from the drawing.
        room.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, c.ScrollBox);
    }
    const QSize box = ui::DrawingBoxWithin(room);
    if (box == c.Image1->size()) {
        return;
    }
    c.Image1->resize(box);
    c.Client->setMinimumSize(ReachOf(others | c.Image1->geometry()));
    ShowDrawing();
}
