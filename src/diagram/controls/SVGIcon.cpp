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
    if (m_small)
        show(m_small);
}

void SVGIcon::show(const std::shared_ptr<runtime::Bitmap>& picture)
{
    removeAllChildren();
    addChild(picture);
}

void SVGIcon::setActualSize(double width, double height)
{
    if (!m_small)
        return;
    if (width == height && (width == ICON_SIZE || width == ICON_BIGSIZE))
        show(width == ICON_SIZE ? m_small : m_big);
    getChildAt(0)->setWidth(width);
    getChildAt(0)->setHeight(height);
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
