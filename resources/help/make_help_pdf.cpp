// Turns the user manual, written in Markdown, into the PDF that the Help button opens.
//
//   make_help_pdf help.md help.pdf
//
// The Markdown is read as UTF-8 by QTextDocument and printed on A4 pages with page numbers; the
// chapters and sections become the PDF's bookmark outline.
// Headings, tables and quoted messages get a plain, printed-manual look here, after parsing, so
// that the source stays ordinary Markdown.

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTextTableFormat>
#include <QUrl>

#include <cstdio>

#include "pdf_outline.h"

namespace {

constexpr auto kBodyFamily = "Liberation Sans";
constexpr qreal kBodyPointSize = 10.0;
constexpr int kResolution = 300;  // dots per inch of the PDF's coordinate space
// QTextDocument::print() sets a 2 cm frame inside the printable area of an unpaginated document
// and puts the page number into it; with these page margins the text stands 22 mm from the edges.
constexpr qreal kPageMargin = 2.0;  // mm

const QColor kHeadingColour(0x1f, 0x3a, 0x5f);
const QColor kRuleColour(0x80, 0x80, 0x80);
const QColor kHeaderShade(0xe6, 0xe6, 0xe6);
const QColor kQuoteShade(0xf2, 0xf2, 0xf2);

// Point size, space before and space after (points) of headings by level.
struct HeadingStyle {
    qreal size;
    qreal before;
    qreal after;
};

HeadingStyle HeadingFor(int level) {
    switch (level) {
        case 1:  // the manual's title
            return {22.0, 0.0, 2.0};
        case 2:  // chapters
            return {15.0, 16.0, 6.0};
        default:
            return {11.5, 10.0, 3.0};
    }
}

void StyleHeadingsAndQuotes(QTextDocument& doc) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat blockFormat = block.blockFormat();

        const int level = blockFormat.headingLevel();
        if (level > 0) {
            const HeadingStyle style = HeadingFor(level);
            blockFormat.setTopMargin(style.before);
            blockFormat.setBottomMargin(style.after);
            blockFormat.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            if (level == 1) {
                // The title and the line under it stand centred.
                blockFormat.setAlignment(Qt::AlignHCenter);
                QTextBlock subtitle = block.next();
                if (subtitle.isValid() && subtitle.blockFormat().headingLevel() == 0) {
                    QTextBlockFormat subtitleFormat = subtitle.blockFormat();
                    subtitleFormat.setAlignment(Qt::AlignHCenter);
                    subtitleFormat.setBottomMargin(14.0);
                    QTextCursor(subtitle).setBlockFormat(subtitleFormat);
                }
            }
            cursor.setBlockFormat(blockFormat);

            // The importer sizes headings by a relative adjustment, which would override an
            // absolute size; the heading's text gets one whole format instead.
            QTextCharFormat charFormat = block.begin().fragment().charFormat();
            charFormat.clearProperty(QTextFormat::FontSizeAdjustment);
            charFormat.setFontPointSize(style.size);
            charFormat.setFontWeight(QFont::Bold);
            charFormat.setForeground(kHeadingColour);
            cursor.movePosition(QTextCursor::StartOfBlock);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.setCharFormat(charFormat);
            continue;
        }

        // Quoted blocks hold the program's messages exactly as it shows them.
        if (blockFormat.hasProperty(QTextFormat::BlockQuoteLevel) &&
            blockFormat.intProperty(QTextFormat::BlockQuoteLevel) > 0) {
            blockFormat.setBackground(kQuoteShade);
            blockFormat.setLeftMargin(18.0);
            blockFormat.setRightMargin(0.0);
            blockFormat.setTopMargin(4.0);
            blockFormat.setBottomMargin(4.0);
            cursor.setBlockFormat(blockFormat);

            QTextCharFormat charFormat;
            charFormat.setFontWeight(QFont::DemiBold);
            cursor.movePosition(QTextCursor::StartOfBlock);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(charFormat);
        }
    }
}

void StyleTables(QTextDocument& doc) {
    const auto frames = doc.rootFrame()->childFrames();
    for (QTextFrame* frame : frames) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr) {
            continue;
        }
        QTextTableFormat format = table->format();
        format.setBorder(1.0);
        format.setBorderBrush(kRuleColour);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(3.5);
        format.setTopMargin(4.0);
        format.setBottomMargin(8.0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setHeaderRowCount(1);
        table->setFormat(format);

        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat cellFormat = cell.format();
            cellFormat.setBackground(kHeaderShade);
            cell.setFormat(cellFormat);
        }
    }
}

// Appends the bookmark outline to the finished PDF; false (told on stderr) when it cannot.
bool AppendOutline(const QString& fileName, const std::vector<help::OutlineEntry>& bookmarks) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite)) {
        std::fprintf(stderr, "make_help_pdf: cannot reopen %s\n", qPrintable(fileName));
        return false;
    }
    const QByteArray update = help::OutlineUpdate(file.readAll(), bookmarks);
    if (update.isEmpty() || file.write(update) != update.size() || !file.flush()) {
        std::fprintf(stderr, "make_help_pdf: the outline could not be added to %s\n",
                     qPrintable(fileName));
        return false;
    }
    return true;
}

// Pictures (`![…](file.png)`, found beside the manual) stand at most as wide as the text: their
// pixels are screen pixels that Qt scales to the PDF's resolution, so a screenshot would run
// off the page. False (told on stderr) when a picture cannot be read.
bool FitImages(QTextDocument& doc) {
    constexpr qreal kTextWidth = 160.0 / 25.4 * 96.0;  // 160 mm in screen pixels
    bool allRead = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (!image.isValid()) {
                continue;
            }
            const QImage picture =
                doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            if (picture.isNull()) {
                std::fprintf(stderr, "make_help_pdf: cannot read the picture %s\n",
                             qPrintable(image.name()));
                allRead = false;
                continue;
            }
            // Printing works on a copy of the document that keeps its resources, not its base.
            doc.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
            if (picture.width() <= kTextWidth) {
                continue;
            }
            image.setWidth(kTextWidth);
            image.setHeight(kTextWidth * picture.height() / picture.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
    return allRead;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    if (argc != 3) {
        std::fprintf(stderr, "usage: make_help_pdf MANUAL.md OUTPUT.pdf\n");
        return 2;
    }
    const QString sourceName = QString::fromLocal8Bit(argv[1]);
    const QString targetName = QString::fromLocal8Bit(argv[2]);

    QFile source(sourceName);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_help_pdf: cannot read %s: %s\n", argv[1],
                     qPrintable(source.errorString()));
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());

    QFont body(kBodyFamily);
    body.setPointSizeF(kBodyPointSize);
    body.setStyleHint(QFont::SansSerif);

    QTextDocument doc;
    doc.setDefaultFont(body);
    doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(sourceName).absoluteFilePath()));
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    StyleHeadingsAndQuotes(doc);
    StyleTables(doc);
    if (!FitImages(doc)) {
        return 1;
    }

    QFile target(targetName);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "make_help_pdf: cannot write %s: %s\n", argv[2],
                     qPrintable(target.errorString()));
        return 1;
    }
    std::vector<help::OutlineEntry> bookmarks;
    {
        QPdfWriter writer(&target);
        writer.setResolution(kResolution);
        writer.setTitle(QStringLiteral("Valdorin sloj betona – upute za korištenje"));
        writer.setCreator(QStringLiteral("Valdorin sloj betona"));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                        QMarginsF(kPageMargin, kPageMargin, kPageMargin, kPageMargin),
                        QPageLayout::Millimeter));
        bookmarks = help::HeadingBookmarks(doc, writer);
        doc.print(&writer);
    }  // the writer completes the file here
    target.close();
    if (target.error() != QFileDevice::NoError || target.size() == 0) {
        std::fprintf(stderr, "make_help_pdf: writing %s failed: %s\n", argv[2],
                     qPrintable(target.errorString()));
        return 1;
    }
    return AppendOutline(targetName, bookmarks) ? 0 : 1;
}
