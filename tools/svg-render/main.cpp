// Draws SVG documents with the application's own renderer, each at its own size on a transparent ground.

#include "data/Xml.h"
#include "runtime/display/Renderer.h"
#include "svg/shape/SVGImageElement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

using namespace dravlo::svg;

namespace {

constexpr int exitRefused = 1;
constexpr int exitUsage = 2;
constexpr double longestSide = 16384;
constexpr int longestWaitMs = 5000;

data::XmlElement readXml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot be read: " + file.errorString().toStdString());
    return data::parseXml(file.readAll());
}

/// A relative address names a file in the document's folder or beneath it; a document reaches no other file.
void embedLocalPictures(const SVGSVGElement& document, const QDir& folder)
{
    const QDir realFolder(folder.canonicalPath());
    for (SVGImageElement* image : document.getElementsByClass<SVGImageElement>()) {
        if (!QUrl(image->url()).isRelative())
            continue;
        const QFileInfo target(folder, image->url());
        if (!target.isFile() || realFolder.relativeFilePath(target.canonicalFilePath()).startsWith("../"))
            continue;
        if (QFile file(target.canonicalFilePath()); file.open(QIODevice::ReadOnly))
            image->setUrl("data:;base64," + QString::fromLatin1(file.readAll().toBase64()));
    }
}

/// Pictures that have not arrived in time are drawn as their placeholders.
void waitForPictures(const SVGSVGElement& document)
{
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(longestWaitMs);
    for (const SVGImageElement* image : document.getElementsByClass<SVGImageElement>()) {
        while (image->loading() && patience.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

QSize pixelSize(const SVGSVGElement& document)
{
    constexpr double roundingError = 1e-3;
    const double width = std::ceil(document.width() - roundingError);
    const double height = std::ceil(document.height() - roundingError);
    if (!(width >= 1 && height >= 1 && width <= longestSide && height <= longestSide))
        throw SVGError(SVGError::INVALID_ATTRIBUTE_VALUE);
    return {static_cast<int>(width), static_cast<int>(height)};
}

QImage render(const QString& path)
{
    const auto document = runtime::make<SVGSVGElement>();
    document->buildFromSVG(readXml(path));
    // The picture starts at the document's corner, wherever that would stand in another.
    document->setPosition({0, 0});
    embedLocalPictures(*document, QFileInfo(path).dir());
    waitForPictures(*document);
    // A size in percent, or taken from the content, is known only after the first draw.
    document->draw();
    document->draw();

    QImage picture = runtime::snapshot(*document, pixelSize(*document), document->matrix());
    if (picture.isNull())
        throw SVGError(SVGError::INVALID_ATTRIBUTE_VALUE);
    return picture;
}

void save(const QImage& picture, const QString& path)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

QString describe(const SVGError& error)
{
    return QString("error %1: %2").arg(error.code()).arg(error.message());
}

/// Answers why the document was refused, or nothing.
std::optional<QString> convert(const QString& input, const QString& output)
{
    try {
        save(render(input), output);
        return std::nullopt;
    } catch (const SVGError& error) {
        return describe(error);
    } catch (const data::ParseError& error) {
        return describe(SVGError(SVGError::PARSING)) + " (" + error.what() + ')';
    } catch (const std::exception& error) {
        return error.what();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 == 0) {
        std::fputs("usage: svg-render IN.svg OUT.png [IN.svg OUT.png ...]\n", stderr);
        return exitUsage;
    }
    QStringList paths;
    for (int index = 1; index < argc; ++index)
        paths.append(QFile::decodeName(argv[index]));

    // Standard error is for refusals alone, and no argument is meant for Qt.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int programNameOnly = 1;
    const QGuiApplication application(programNameOnly, argv);

    int exitCode = 0;
    for (qsizetype index = 0; index < paths.size(); index += 2) {
        if (const auto reason = convert(paths[index], paths[index + 1])) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(paths[index]), qPrintable(reason->simplified()));
            exitCode = exitRefused;
        }
    }
    return exitCode;
}
