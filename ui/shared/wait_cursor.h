#pragma once

namespace ui {

// The hourglass for a long wait: shows the wait cursor over the whole application while the
// object lives and takes it away again on every path out of the scope, an exception included.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ui
