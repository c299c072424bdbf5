#pragma once

#include "diagram/IDiagramElement.h"
#include "diagram/view/ReferenceTable.h"

#include <QAnyStringView>
#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

namespace dravlo::diagram {

class DiagramColumnContainer;
class DiagramPanelsContainer;

/// Reads a diagram document into its view, and keeps the table of ids by which the elements find each other meanwhile.
class DocumentReader final {
public:
    explicit DocumentReader(DiagramView& view) : m_view(view) {}

    /// Past this many characters of outlines carried as text, in all, a document is refused as too large.
    static constexpr qsizetype mostOutlineText = 2'000'000;
    /// Past this many pixels covered by links in one picture, at the zoom and place where a picture shows most of
    /// them and with a pen one unit wide, a document is refused as too large (see `LinkDensity`). With links of two
    /// units, that is the whole of the largest picture over six times, far more than a legible drawing holds, and it
    /// still paints well within a frame.
    static constexpr double mostLinksCover = 10'000'000;

    /// Whether the caller keeps the document. One it does not is taken apart while it is read, so that it is not
    /// held whole beside everything that is made of it.
    enum class Keep { Yes, No };

    /// See `DiagramView::fromXML`.
    void read(const data::XmlElement& root, Keep keep = Keep::Yes);
    bool dropsWhatIsRead() const { return m_drops; }

    /// A later element replaces an earlier one of the same id.
    void registerReference(IDiagramElement* element);
    IDiagramElement* getReference(QAnyStringView did) const;
    void clearReferences() { m_references.clear(); }
    /// Notes an element that the read has announced as created.
    void noteAnnounced(IDiagramElement* element);
    /// The points of the link whose `points` attribute is `text`, where the walk that bounds the document's size has
    /// read them already; none where it has not. Each link's are handed out once.
    std::optional<std::vector<QPointF>> takeLinkPoints(QAnyStringView text);

private:
    /// Points as the walk read them, with the place and length of their text in the document, which the reading leaves
    /// where it stands and which no other attribute shares.
    struct ReadPoints {
        const char* text = nullptr;
        qsizetype size = 0;
        std::vector<QPointF> points;
        bool taken = false;
    };

    static qsizetype refuseIfTooLarge(const data::XmlElement& root, std::vector<ReadPoints>& linkPoints);
    void readRoot(const data::XmlElement& root);
    void readContainers(const data::XmlElement& root);
    /// Tells whoever heard of the elements of a failed read that they are gone, the last first.
    void takeBackAnnounced();
    void startAfresh();
    void fitColumns();

    /// Each puts a new container, which makes its default content, in the place of the view's present one.
    void replacePanels(std::shared_ptr<DiagramPanelsContainer> panels);
    void replaceColumns(std::shared_ptr<DiagramColumnContainer> columns);

    DiagramView& m_view;
    bool m_drops = false;
    ReferenceTable m_references;
    /// In the order of their texts.
    std::vector<ReadPoints> m_linkPoints;
    std::vector<std::shared_ptr<IDiagramElement>> m_announced;
};

} // namespace dravlo::diagram
