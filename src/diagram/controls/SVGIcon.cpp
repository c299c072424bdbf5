/*
 * Fetches two pictures of one symbol from the library and shows the one that suits the size asked
 * for. A new id, a new size and the library's loading event all end in showPicture, so these may
 * come in any order.
 */
#include "diagram/controls/SVGIcon.h"

#include "diagram/library/SVGAssetLibrary.h"
#include "runtime/display/Bitmap.h"

namespace dravlo::diagram {

void SVGIcon::init()
{
    if (SVGAssetLibrary* library = SVGAssetLibrary::getInstance()) {
        library->addEventListener(SVGAssetLibraryEvent::IMAGE_LOADED, this, [this](SVGAssetLibraryEvent& event) {
            if (event.spriteid == m_spriteid)
                loadPictures();
        });
    }
}

void SVGIcon::setStyleName(const QString& spriteid)
{
    // A small picture marks the id as settled. While none has been found, another id is still
    // accepted.
    if (m_small)
        return;
    m_spriteid = spriteid;
    loadPictures();
}

void SVGIcon::loadPictures()
{
    SVGAssetLibrary& library = SVGAssetLibrary::current();
    m_small = library.getSVGIcon(m_spriteid, ICON_SIZE, ICON_SIZE);
    m_big = library.getSVGIcon(m_spriteid, ICON_BIGSIZE, ICON_BIGSIZE);
    showPicture();
}

void SVGIcon::setActualSize(double width, double height)
{
    m_size = QSizeF(width, height);
    showPicture();
}

void SVGIcon::showPicture()
{
    // The width alone decides. In a cell of 22 with a margin of 2, a resting icon is 18 wide and
    // uses the small picture; highlighted it is 22 wide and uses the big one.
    const auto picture = m_size && m_size->width() >= ICON_BIGSIZE ? m_big : m_small;
    if (!picture)
        return;
    removeAllChildren();
    addChild(picture);
    if (m_size) {
        picture->setWidth(m_size->width());
        picture->setHeight(m_size->height());
    }
}

double SVGIcon::width() const
{
    return m_small ? m_small->width() : 0;
}

double SVGIcon::height() const
{
    return m_small ? m_small->height() : 0;
}

} // namespace dravlo::diagram
