#pragma once

#include "components/DividedBox.h"
#include "diagram/layers/StructureElement.h"

#include <QImage>

namespace dravlo::diagram {

class DiagramColumn;
class DiagramColumnHeader;
class DiagramObject;

/// The overlay that divides a drawing into columns. In multi-column mode it draws a band along the top, under the
/// columns' captions, and a dashed line between each two columns; otherwise it shows nothing.
///
/// It makes its first column when it gets a parent, and holds at least one from then on.
class DiagramColumnContainer final : public components::HDividedBox, public StructureElement {
public:
    /// How a change of a column's width is carried out. The callbacks are for an animated one only.
    struct Resize {
        double from = data::notANumber; ///< NaN stands for the present width.
        double to = data::notANumber;
        std::function<void()> onEnd = {};
        std::function<void()> onUpdate = {};
        bool animate = true;
    };

    explicit DiagramColumnContainer(DiagramView* view);

    std::vector<DiagramColumn*> getColumns() const;
    int numColumns() const { return numContent(); }
    /// Null when out of range.
    DiagramColumn* getColumnAt(int index) const;
    /// For a point in the view's coordinates. The first column also answers for points left of it. The last column is
    /// shown as wide as the room that the others leave, up to the end of the drawing, so only a point beyond that end
    /// answers null.
    DiagramColumn* getColumnUnderPoint(QPointF viewPoint) const;
    /// The widths that the first `count` columns, or all, ask for, with the gaps between them.
    double computeMeasuredWidth(int count = -1) const;

    /// Gives the object the column under the point, or the last one when it lies beyond them all.
    void registerDiagramObject(DiagramObject* object, QPointF viewPoint);
    void unRegisterDiagramObject(DiagramObject* object);
    void highlightColumn(DiagramColumn* column);

    /// Inserts a column, which grows into its place while the one before it is fitted to its content.
    void addColumnAt(const std::shared_ptr<DiagramColumn>& column, int index);
    /// Removes a column with its sprites. Null for a bad index, for the only column and when the model refuses.
    std::shared_ptr<DiagramColumn> removeColumn(int index);
    /// Answers false, and does nothing, for null and for the only column.
    bool resizeColumn(DiagramColumn* column, Resize resize);
    /// Removes every column but the first, as removeColumn does.
    void removeAll();
    /// Drops every column without asking or telling; their sprites stay in the drawing.
    void clear();
    /// Leaves one new default column.
    void reset();
    /// Shows the captions, and the corner beside the band, as the view's modes ask.
    void updateCaptionsVisibility();
    /// Places the columns now, without waiting for a validation pass.
    void arrange();
    /// Widens the document when the columns have outgrown it.
    void columnsResized();
    /// Has the collapsed columns paint their covers again, around the captions of the lanes and panels beneath.
    void refreshCovers();

    /// The height of the band.
    double defaultHeight() const { return m_bandHeight; }
    void setDefaultHeight(double height);
    runtime::Rgb printcolor() const { return m_printColor; }
    runtime::Rgb bordercolor() const { return m_borderColor; }
    /// The picture that is repeated over the band; may be null.
    const QImage& columnbackground() const { return m_background; }
    /// The box in the corner above the panels' captions; null unless the view is multi-panel and multi-column.
    DiagramColumnHeader* header() const;
    /// A slot for the application.
    DiagramColumn* draggingcolumn() const;
    void setDraggingcolumn(DiagramColumn* column);

    QString getTagName() const override { return QStringLiteral("columns"); }
    void fromXML(const data::XmlElement& xml) override;
    data::XmlElement toXML() const override;
    void syncReferences() override {}
    void libraryStylesChanged(const SVGAssetLibraryEvent& /*event*/) override {}
    void appendToSVGDocument(svg::SVGSVGElement* root) override;

protected:
    bool dividerTakesPointer(int index, QPointF globalPoint) const override;
    // The dashed lines are painted as content that never takes the pointer: within a divider's reach, the divider
    // alone decides.
    runtime::Bounds contentBounds() const override;
    void paintContent(QPainter& painter) const override;
    bool hitTestContent(QPointF /*point*/) const override { return false; }

private:
    void createChildren() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;

    void addDefaultColumn();
    void removeHeader();
    void fitToView();
    void drawBand();
    void drawDividers();

    runtime::Weak<DiagramColumnHeader> m_header;
    runtime::Weak<DiagramColumn> m_highlighted;
    runtime::Weak<DiagramColumn> m_draggedColumn;
    QImage m_background;
    /// Where the dashed lines between the columns are painted.
    std::vector<QRectF> m_dividerLines;
    double m_bandHeight;
    double m_borderWidth;
    runtime::Rgb m_printColor;
    runtime::Rgb m_borderColor;
};

} // namespace dravlo::diagram
