/*
 * Answers the version and help options on the terminal before any window exists, and names the
 * running program to the desktop. The short AnswerCommandLine supplies this program's name and
 * help text to the general form; IdentifyToDesktop registers the built-in icons first, then
 * prefers the theme's icon over them.
 */
#include "ui/shared/program_identity.h"

#include <QGuiApplication>
#include <QIcon>

#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/version.h"
#include "ui/shared/artwork.h"
#include "ui/shared/deferred_icon.h"

// The icon copies are in a static library: their resource is registered by name, at global
// scope.
static void RegisterIconResource() {
    // IdentifyToDesktop calls this before anything reads a ":/icon/" path, since those paths
    // resolve only once the resource is registered.
    Q_INIT_RESOURCE(icon);
}

namespace ui {
namespace {

const char* const kHelp =
    "Upotreba: valdorin-sloj [--version] [--help]\n"
    "\n"
    "Valdorin sloj betona: proračun nazivnog zaštitnog sloja betona c_nom prema\n"
    "HRN EN 1992-1-1, točka 4.4.1, s izvještajem o proračunu u obliku RTF, DOCX,\n"
    "DOC ili PDF.\n"
    "Program otvara prozor; proračun bez prozora radi valdorin-sloj-cli.\n"
    "\n"
    "Opcije:\n"
    "  --version  ispiše inačicu programa i završi\n"
    "  --help     ova pomoć\n"
    "\n"
    "Prihvaća i standardne opcije Qt-a, npr. -platform offscreen.\n";

const QString kApplicationId = QStringLiteral("hr.valdorin.SlojBetona");

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
    return AnswerCommandLine(argc, argv, "valdorin-sloj", kHelp);
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, const char* program,
                                     const char* help) {
    // Scanning starts at 1 to skip the program's own name; the first of the known options wins, so
    // "--help --version" prints only the help, and unknown arguments are passed over.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") {
            std::printf("%s %s\n", program, platform::kVersion);
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(help, stdout);
            return 0;
        }
    }
    return std::nullopt;
}

void IdentifyToDesktop() {
    RegisterIconResource();
    QGuiApplication::setDesktopFileName(kApplicationId);
    const QIcon themed = QIcon::fromTheme(kApplicationId);
    // A theme can give a non-null icon with no sizes at all, which would leave the window without
    // a picture; so sizes are required too.
    if (!themed.isNull() && !themed.availableSizes().isEmpty()) {
        QGuiApplication::setWindowIcon(themed);
        return;
    }
    // Decoded while the window is built; only a desktop that shows the icon waits for it.
    QGuiApplication::setWindowIcon(DeferredIcon([] {
        std::vector<QImage> sizes;
        // Seven sizes are read from the built-in resource as PNG.
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            sizes.push_back(ReadImageOfFormat(QStringLiteral(":/icon/%1.png").arg(size), "png"));
        }
        return sizes;
    }));
}

}  // namespace ui
