/*
 * Runs the SVG_RENDER_PROGRAM executable as a child process on documents written to a temporary
 * folder, and judges it by its exit code, its error output and the pictures it leaves there. Its
 * arguments go in pairs: a document's path, then the path of its picture.
 */
#include "Documents.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace dravlo::svg::test {
namespace {

TEST(SvgRender, DrawsWhatItCanAndNamesWhatItRefuses)
{
    const QByteArray documents[] = {
        "<svg width='8' height='8'><path d='M0'/></svg>",
        "<svg width='8'",
        "<svg viewBox='0 0 8 8'/>",
        "<svg width='1e9' height='1e9'/>",
        "<svg x='5' width='20' height='10' viewBox='0 0 2 1'><rect width='1' height='1' fill='red'/></svg>",
    };
    const QTemporaryDir folder;
    QStringList arguments;
    for (const QByteArray& document : documents) {
        // The list grows by two a turn, so the files are named 0, 2, 4, 6 and 8. Each closes at
        // the end of its turn, before the program reads it.
        QFile file(folder.filePath(QString::number(arguments.size())));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document);
        arguments << file.fileName() << file.fileName() + ".png";
    }

    QProcess program;
    program.start(SVG_RENDER_PROGRAM, arguments);
    ASSERT_TRUE(program.waitForFinished(-1));

    EXPECT_EQ(program.exitCode(), 1);
    const QList<QByteArray> refusals = program.readAllStandardError().trimmed().split('\n');
    // Four of the five documents are refused with one line each, and the last is still drawn after
    // them.
    ASSERT_EQ(refusals.size(), 4);
    EXPECT_EQ(QString(refusals.first()), arguments.first() + ": error 6: Invalid path command");
    EXPECT_FALSE(QFile::exists(arguments[1]));
    const QImage picture(arguments.last());
    EXPECT_EQ(picture.size(), QSize(20, 10));
    // The viewBox of 2 by 1 is scaled by 10, so the unit square covers 10 by 10 pixels, half of
    // the picture.
    EXPECT_EQ(support::countPixels(picture, red), 100);
    EXPECT_EQ(support::countPixels(picture, clear), 100);
}

TEST(SvgRender, ShowsPicturesFromTheDocumentsFolderOnly)
{
    const QTemporaryDir outer;
    ASSERT_TRUE(QDir(outer.path()).mkdir("inner"));
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(red);
    ASSERT_TRUE(dot.save(outer.filePath("inner/a dot.png")) && dot.save(outer.filePath("secret.png")));
    QFile file(outer.filePath("inner/document.svg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(documentXml("<image xlink:href='a%20dot.png' width='10' height='10'/>"
                           "<image xlink:href='../secret.png' x='10' width='10' height='10'/>",
                           "width='20' height='10'")
                   .toString()
                   .toUtf8());
    file.close();

    ASSERT_EQ(QProcess::execute(SVG_RENDER_PROGRAM, {file.fileName(), outer.filePath("out.png")}), 0);

    // The second picture would add 100 red pixels on the right. Leaving it out still ends with
    // exit code 0.
    EXPECT_EQ(support::countPixels(QImage(outer.filePath("out.png")), red), 100);
}

} // namespace
} // namespace dravlo::svg::test
