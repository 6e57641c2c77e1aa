#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/parameters.h"
#include "calc/rezultat.h"
#include "report/calculation_report.h"
#include "ui/main_window/further_conditions.h"
#include "ui/shared/TSaveDialog.h"
#include "ui/shared/artwork.h"
#include "ui/shared/desktop_services.h"

namespace Ui {
class TForm1;
}
class TFurtherDialog;

// The program's window: the inputs of the cover calculation, its three results, and the
// commands Calculate, Help, report export and template export. Every handler receives the
// object that raised the event as Sender.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Builds the controls from the layout, binds the layout's events and runs FormCreate.
    // desktop opens documents, warms the office and names the data folders; it must outlive
    // the window. Throws std::runtime_error when the built-in drawing or help glyph cannot be
    // decoded.
    explicit TForm1(ui::DesktopServices& desktop = ui::RealDesktop(), QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, under the names the layout gives them.
    Ui::TForm1& Controls() { return *ui_; }
    const Ui::TForm1& Controls() const { return *ui_; }

    // Prepares the window once its layout is built: locks the class list, selects "XC3",
    // binds the class list and the two foundation boxes, and sets the strength option.
    void FormCreate(QObject* Sender);

    // Relabels ChkHighConcrete for the class CbExposure shows (with the further classes, under
    // the parameter set in force) and enables it. The tick stays
    // while the strength class in the caption stays the same, and is cleared when it changes:
    // the user confirmed a concrete strength for the class named, not for another. With no
    // class selected, shows the "n/p" caption, unticks and disables it.
    void UpdateStrengthOption();
    void CbExposureChange(QObject* Sender);

    // Keeps Temelj1 and Temelj2 from both being ticked: ticking Sender unticks the other.
    void TemeljClick(QObject* Sender);

    // The Calculate command: recalculates FRezultat, sets FCalcValid, and on success shows
    // c_nom (mm), the strength class the cover relies on (PotrebniRazredBetona), the class
    // description and c_min,dur, c_min,b and c_min (mm) in the result labels, with links the cover
    // to them (the drawing's) above; on failure the labels go back to their empty start texts.
    void BtnCalculateClick(QObject* Sender);
    void Button1Click(QObject* Sender);

    // The Help command: opens help.pdf from the first of the desktop's data folders holding
    // it; a missing manual shows a message naming the folders searched.
    void SpeedButton1Click(QObject* Sender);

    // The report export and the template export (ui/main_window/exports.cpp).
    void BitBtn1Click(QObject* Sender);
    void Button2Click(QObject* Sender);

    // Opens file with the application the desktop associates with it; reports nothing.
    void OpenDocument(const QString& file);

    // Writes the calculation report of FRezultat, dated today, to file as RTF
    // (ui/main_window/exports.cpp calls it only after a successful calculation). Throws
    // text::FileError when the file cannot be written; an existing file then keeps its bytes.
    void WriteRtfReport(const QString& file);

    // Whom the report is for, from the element, project and author fields (UTF-8, trimmed);
    // nullopt when all three are empty (the report then has no heading lines).
    std::optional<report::MemberHeading> ReportHeading() const;

    // Fills the template templ with FRezultat, dated today, and writes the copy to target
    // (which may be templ itself). A template without "[CNOM]" first shows the warning in the
    // plain message box. Throws text::FileError when templ cannot be read or target written.
    void FillTemplate(const QString& templ, const QString& target);

    // Reads the nine inputs from the controls, adds the further conditions and the parameter
    // set in force, and runs the governing cover calculation of the class list into R (FKlase
    // gets the list). True on success; on bad input shows the one message in the plain message
    // box and gives false, R then holding a mixture that must not be read.
    bool Calculate(TRezultatProracuna& R);

    // The "Dodatni uvjeti" command: shows the further conditions in the dialog and, when the
    // user accepts changed values, takes them, clears the results and shows the "Dodatno" line.
    void BtnDodatnoClick(QObject* Sender);

    // Takes f as the further conditions (as an accepted dialog does).
    void SetFurtherConditions(const mainwin::FurtherConditions& f);
    const mainwin::FurtherConditions& FurtherConditions() const { return further_; }
    // The further conditions dialog, built the first time it is asked for.
    TFurtherDialog& FurtherDialog();

    // Asks the desktop for a parameter file and uses it (UseParameterFile).
    void ChooseParameterFile();

    // Reads file with the calc reader; on success it becomes the set in force, is named in the
    // window, remembered in the settings, and the results are cleared. On failure shows the
    // reader's message and keeps the set in force. True on success.
    bool UseParameterFile(const QString& file);

    // Goes back to the built-in set, forgets the chosen file and clears the results.
    void UseBuiltInParameters();

    // Takes the built-in set of the edition izdanje (2004 or 2023; another is ignored), forgets
    // the chosen file, remembers the choice and clears the results.
    void UseEditionParameters(std::int32_t izdanje);

    // The set in force (null: the built-in set) and the file it came from (empty: built-in).
    const std::shared_ptr<const calc::DesignParameters>& Parameters() const { return parameters_; }
    const QString& ParameterFile() const { return parameterFile_; }

    std::vector<std::string> FKlase;  // the class list of the last calculation

    TSaveDialog SaveDialog1;
    TRezultatProracuna FRezultat;  // the last calculation; counts only while FCalcValid
    bool FCalcValid = false;       // the last run of the Calculate command succeeded

    // Puts the three result labels back to their start texts ("Rezultat: -- mm", ...) and
    // empties the link cover, so that no result shows beside inputs it was not calculated
    // from. FRezultat and FCalcValid stay.
    void ClearResults();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowArtwork(const QImage& helpGlyph);
    void ShowDrawing();
    void FitLabelsToText();
    void BindLayoutEvents();
    void BindStaleResults();
    void BindKeys();
    void FitIntoScreen();
    void FitDrawingIntoWindow();
    void FitOnceFramed();
    void ShowResults();
    std::string ReductionClassOfList() const;
    void FitDescription();
    void ShowFurtherConditions();
    void ShowParameterSet();
    void ShowDeltaCdevOfSet();
    void ShowEditionOfSet();
    void ParameterSetChanged();
    calc::CoverInputs InputsOfWindow() const;
    QString ComparisonText() const;
    void RestoreParameterSet();
    void BindFurtherCommands();
    void BindReportHeading();

    ui::DesktopServices& desktop_;
    std::unique_ptr<Ui::TForm1> ui_;
    QString startResultTexts_[3];     // the result labels' texts from the layout
    QFont startDescriptionFont_;      // LblResult3's font from the layout
    QFont startMinimaFont_;           // LblMinima's font from the layout
    std::string strengthClassShown_;  // the strength class ChkHighConcrete's caption names
    bool fittedWithFrame_ = false;
    TFurtherDialog* furtherDialog_ = nullptr;  // owned by the window
    mainwin::FurtherConditions further_;
    std::shared_ptr<const calc::DesignParameters> parameters_;
    QString parameterFile_;
    QString deltaCdevOfSet_;  // the Δc,dev the last set put into its field (mm, as shown)
};
