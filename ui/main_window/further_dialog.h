#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

#include "ui/main_window/further_conditions.h"

namespace Ui {
class TFurtherDialog;
}

// The "Dodatni uvjeti" dialog of the main window: further classes of the member and the
// further inputs of clause 4.4.1. It only shows and reads values; the window calculates.
class TFurtherDialog : public QDialog {
    Q_OBJECT

public:
    explicit TFurtherDialog(QWidget* parent = nullptr);
    ~TFurtherDialog() override;

    // The controls, under the names the layout gives them.
    Ui::TFurtherDialog& Controls() { return *ui_; }

    // Shows f in the controls.
    void Load(const mainwin::FurtherConditions& f);

    // The values the controls show ("–" and "iz skupa parametara" give "not used"). The duct
    // text is passed as typed (trimmed, Windows-1250); the calculation checks it.
    mainwin::FurtherConditions Read() const;

    // Enables the inputs that apply to the edition izdanje (2004 or 2023) of the set in force:
    // slab geometry and the three Delta c_dur terms of 2004, the ERC, service life, improved
    // execution and special measures of 2023 (these also while both editions are compared).
    void ShowEdition(std::int32_t izdanje);

private:
    void EnableForEdition();

    std::int32_t izdanje_ = 2004;
    std::unique_ptr<Ui::TFurtherDialog> ui_;
};
