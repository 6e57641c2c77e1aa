// The project window and the IFC model: a model imported becomes a new unsaved table of its
// concrete elements; the covers written back go into a copy, never into the model itself.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>

#include "ifc/concrete_elements.h"
#include "ifc/step_file.h"
#include "platform/file_names.h"
#include "project/ifc_members.h"
#include "tests/support/test_files.h"
#include "tests/ui/fake_desktop.h"
#include "tests/ui/message_recorder.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"

namespace {

using ui::ProjectModel;

// The model file is read from the source tree, so the test's last part checks its bytes to prove
// that writing back never touches it.
const QString kModel = QStringLiteral(VS_SOURCE_DIR "/tests/ifc/data/zgrada-ifc2x3.ifc");

class ProjectIfcTest : public ::testing::Test {
protected:
    // The window takes the fake desktop and a settings file inside the temporary directory, so
    // dir, boxes and desktop must be declared, and so constructed, before window.
    ProjectIfcTest() : window(desktop, dir.filePath(QStringLiteral("settings.ini"))) {}

    QTemporaryDir dir;
    uitest::MessageRecorder boxes;
    uitest::FakeDesktop desktop;
    ui::ProjectWindow window;
};

TEST_F(ProjectIfcTest, ImportsTheModelAndWritesTheCoversIntoACopy) {
    // The open dialog is answered with the model's path whatever filter it is offered.
    desktop.fileToOpen = [](const QString&) { return kModel; };
    window.ImportIfcModel();
    const project::Project& p = window.Model().Project();
    // The import gives one member per concrete element, in the model's order: the wall at index 0
    // and the beam at index 1, with diameter and links taken from the model.
    ASSERT_EQ(p.members.size(), 2U);
    EXPECT_EQ(p.members[1].oznaka, "Greda G1");
    EXPECT_EQ(p.members[1].promjer, "25");
    EXPECT_EQ(p.members[1].spone, "10");
    // Importing shows exactly one message box, which counts the elements by IFC type.
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_EQ(boxes.boxes[0].message.toStdString(),
              "Betonskih elemenata u modelu: 2 (IfcBeam 1, IfcWallStandardCase 1).\n");
    // The model gives no exposure class: the engineer types the beam's; the wall stays in error.
    ProjectModel& model = window.Model();
    // Setting the beam's exposure class recalculates row 1 at once; row 0 still has no class, so
    // its result stays in error.
    ASSERT_TRUE(model.setData(model.index(1, ProjectModel::Razredi), QStringLiteral("XC3")));
    ASSERT_FALSE(model.Results()[0].ok);
    ASSERT_TRUE(model.Results()[1].ok);
    EXPECT_EQ(model.Results()[1].record.Cnom, 35);

    const QString out = dir.filePath(QStringLiteral("kopija.ifc"));
    // The save dialog is answered with a path in the temporary directory and accepted.
    window.SaveDialog.Answer = [out](TSaveDialog& d) {
        d.FileName = out;
        return true;
    };
    window.WriteIntoIfcModel();
    // Writing back shows a second box that names the skipped wall and counts the one element
    // written.
    ASSERT_EQ(boxes.boxes.size(), 2U);
    EXPECT_EQ(boxes.boxes[1].message.toStdString(),
              "Zid podruma Ø: nije izračunat, ne upisuje se.\n"
              "U IFC model upisani zaštitni slojevi 1 elemenata.");
    // The copy is read back through the same reader the import uses.
    const ifc::ConcreteElements back =
        ifc::ReadConcreteElements(ifc::StepFile::Open(platform::ToPath(out)));
    EXPECT_EQ(back.elements.at(1).coverAtMainBarsMm, 35);
    EXPECT_EQ(back.elements.at(1).coverAtLinksMm, model.Results()[1].record.CnomSpone);
    // 45 is the wall's cover as the model gives it, left as it was because the wall had no result.
    EXPECT_EQ(back.elements.at(0).coverAtMainBarsMm, 45);  // the failed wall untouched

    // The model itself is never the copy: refused, the model keeps its bytes.
    const std::string original = test_support::Bytes(platform::ToPath(kModel));
    window.SaveDialog.Answer = [](TSaveDialog& d) {
        d.FileName = kModel;
        return true;
    };
    window.WriteIntoIfcModel();
    // The refusal still shows a box of its own, the third.
    ASSERT_EQ(boxes.boxes.size(), 3U);
    EXPECT_EQ(test_support::Bytes(platform::ToPath(kModel)), original);
}

TEST_F(ProjectIfcTest, AModelThatCannotBeReadChangesNothing) {
    // A table is loaded first so that the failed import has members it could have replaced.
    ASSERT_TRUE(window.LoadFile(QStringLiteral(VS_SOURCE_DIR "/resources/primjer-zgrada.csv")));
    const std::size_t members = window.Model().Project().members.size();
    const QString cut = dir.filePath(QStringLiteral("prekinut.ifc"));
    // The file starts like a STEP file but stops after its third line, with no end marker.
    test_support::WriteBytes(platform::ToPath(cut),
                             "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\n");
    desktop.fileToOpen = [cut](const QString&) { return cut; };
    window.ImportIfcModel();
    // Only the import's error is shown, since loading the table showed nothing.
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_EQ(boxes.boxes[0].message.toStdString(),
              "IFC model je prekinut iza retka 3: nedostaje završetak „END-ISO-10303-21;”.");
    // The table loaded before is kept, member for member.
    EXPECT_EQ(window.Model().Project().members.size(), members);
}

}  // namespace
