#pragma once

#include "data/Xml.h"

#include <vector>

namespace dravlo::svg {
class SVGElement;
}

namespace dravlo::diagram {

class SVGAsset;

/// How one sprite's symbol was reshaped: the `svgmodifs` element of the diagram document. It lists paths with their new
/// commands, other elements with their new position and the symbol's new viewport, each once, by id, in the order of
/// their first change.
class ShapeModifications final {
public:
    /// Reshapes the symbol as the element says, and keeps its entries. Throws INVALID_FILEFORMAT for bad path data.
    void read(const data::XmlElement& xml, SVGAsset& asset);

    /// Notes that a part of the symbol has changed. One without an id cannot be stored.
    void record(const svg::SVGElement& part);
    void recordViewport();

    /// What was read, as it was read; but once anything was recorded, every entry with the symbol's present values, so
    /// that all are of one size. A null element when there are no entries.
    data::XmlElement toXML(const SVGAsset& asset) const;

private:
    void record(const QString& tag, const QString& id);

    std::vector<data::XmlElement> m_entries;
    bool m_edited = false;
};

} // namespace dravlo::diagram
