// Checks the shipped resources the way the program meets them: the window's drawing and help
// glyph must decode in Qt at the sizes the layout expects, with the glyph's transparent colour
// in its bottom-left pixel, and the template copied beside the program must hold each of its
// ten markers whole, in 7-bit RTF with CR LF line ends, so that filling it finds every marker.
// The manual help.pdf must open with its bookmark outline, one bookmark per chapter and section
// of help.md.
//
//   check_resources RESOURCE_DIR PROGRAM_DIR

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QString>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

int failures = 0;

void Fail(const std::string& what) {
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++failures;
}

struct ImageCase {
    const char* name;
    int width;
    int height;
    bool olive_bottom_left;
};

constexpr std::array<ImageCase, 2> kImages{{
    {"exposure_classes.jpg", 1138, 608, false},
    {"help_glyph.bmp", 32, 16, true},
}};

constexpr std::array<std::string_view, 10> kMarkers{
    "[RAZRED]", "[OPIS]",  "[PROMJER]", "[CMINB]", "[CMINDUR]",
    "[CMIN]",   "[DCDEV]", "[CNOM]",    "[BETON]", "[DATUM]",
};

void CheckImage(const QString& dir, const ImageCase& c) {
    const QImage image(dir + "/" + c.name);
    if (image.isNull()) {
        Fail(std::string(c.name) + " does not decode");
        return;
    }
    if (image.width() != c.width || image.height() != c.height) {
        Fail(std::string(c.name) + " is " + std::to_string(image.width()) + "x" +
             std::to_string(image.height()) + ", expected " + std::to_string(c.width) + "x" +
             std::to_string(c.height));
    }
    if (c.olive_bottom_left && image.pixel(0, image.height() - 1) != qRgb(128, 128, 0)) {
        Fail(std::string(c.name) + ": bottom-left pixel is not olive (128,128,0)");
    }
}

void CheckTemplate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(path.toStdString() + " cannot be read");
        return;
    }
    const QByteArray data = file.readAll();
    const std::string_view text(data.constData(), static_cast<std::size_t>(data.size()));

    if (!text.starts_with("{\\rtf1\\ansi\\ansicpg1250")) {
        Fail("t1.rtf does not open as RTF in code page 1250");
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            Fail("t1.rtf holds byte " + std::to_string(byte) + " at " + std::to_string(i) +
                 "; write it as an RTF escape");
            break;
        }
        const bool lone_cr = byte == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        const bool lone_lf = byte == '\n' && (i == 0 || text[i - 1] != '\r');
        if (lone_cr || lone_lf) {
            Fail("t1.rtf has a line end other than CR LF at " + std::to_string(i));
            break;
        }
    }
    if (!text.ends_with("\r\n")) {
        Fail("t1.rtf does not end with CR LF");
    }
    for (const std::string_view marker : kMarkers) {
        if (text.find(marker) == std::string_view::npos) {
            Fail("t1.rtf lacks the marker " + std::string(marker) + " in one piece");
        }
    }
}

// The PDF text string the outline gives a title: UTF-16BE with its byte-order mark, in hex.
QByteArray TitleHex(const QString& title) {
    QByteArray utf16 = "\xFE\xFF";
    for (const QChar c : title) {
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return utf16.toHex();
}

void CheckManualOutline(const QString& markdown, const QString& manual) {
    QFile source(markdown);
    QFile pdf(manual);
    if (!source.open(QIODevice::ReadOnly) || !pdf.open(QIODevice::ReadOnly)) {
        Fail("help.md or help.pdf cannot be read");
        return;
    }
    const QByteArray bytes = pdf.readAll();
    if (!bytes.contains("/Outlines ") || !bytes.contains("/PageMode /UseOutlines")) {
        Fail("help.pdf has no bookmark outline");
    }
    for (const QString& line : QString::fromUtf8(source.readAll()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("## ")) || line.startsWith(QStringLiteral("### "))) {
            const QString title = line.mid(line.indexOf(u' ') + 1).trimmed();
            if (!bytes.contains("/Title <" + TitleHex(title) + ">")) {
                Fail("help.pdf has no bookmark for " + title.toStdString());
            }
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: check_resources RESOURCE_DIR PROGRAM_DIR\n");
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    const QString program = QString::fromLocal8Bit(argv[2]);

    for (const ImageCase& c : kImages) {
        CheckImage(resources, c);
    }
    CheckTemplate(program + "/t1.rtf");
    CheckManualOutline(resources + "/help/help.md", program + "/help.pdf");
    return failures == 0 ? 0 : 1;
}
