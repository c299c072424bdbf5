#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace runtime {
class DisplayObject;
}

/// The pictures that the "...Skin" styles of a view name. A name is one of the built-in pictures below or the resource
/// path of an image.
namespace dravlo::diagram::CaptionPictures {

inline const QString add = QStringLiteral("captionAdd");
inline const QString close = QStringLiteral("captionClose");
inline const QString collapse = QStringLiteral("captionCollapse");
inline const QString expand = QStringLiteral("captionExpand");
inline const QString collapsedBackground = QStringLiteral("captionCollapsedBackground");
inline const QString expandedBackground = QStringLiteral("captionExpandedBackground");

/// A new node that shows the picture; an empty one when there is no such picture.
std::shared_ptr<runtime::DisplayObject> button(const QString& name);
/// A tile to repeat over a bar; null when there is no such picture.
QImage background(const QString& name);

} // namespace dravlo::diagram::CaptionPictures
