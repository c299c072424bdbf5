#pragma once

#include "diagram/Attributes.h"

#include <QHash>
#include <QString>

#include <memory>

namespace dravlo::diagram {

class IDiagramElement;

/// The elements of a document that is being read, by their ids, so that each can find the others it names once all
/// exist. It lives for one reading, in which every element registers once and is looked up a few times.
///
/// An element that has ended since it registered is not found. Telling that needs no ownership, so neither a
/// registration nor a look-up makes a shared pointer or changes a reference count beyond the one weak one kept.
class ReferenceTable final {
public:
    /// Room for about this many ids without growing.
    void reserve(qsizetype count) { m_entries.reserve(count); }
    /// A later element under an id takes the place of an earlier one.
    void insert(const QString& id, IDiagramElement* element, std::weak_ptr<const void> lifetime)
    {
        m_entries.insert(id, {element, std::move(lifetime)});
    }
    /// Null when nothing lives under the id. The ids that a document names are looked up as it has them, without a
    /// text made for each.
    IDiagramElement* find(QAnyStringView id) const
    {
        return attributes::withUtf16(id, [this](QStringView text) {
            // A key that only views the text: QHash takes nothing else.
            const auto found = m_entries.constFind(QString::fromRawData(text.data(), text.size()));
            return found == m_entries.cend() || found->lifetime.expired() ? nullptr : found->element;
        });
    }
    void clear() { m_entries.clear(); }
    qsizetype size() const { return m_entries.size(); }

private:
    struct Entry {
        IDiagramElement* element = nullptr;
        std::weak_ptr<const void> lifetime;
    };
    // The keys share their text with the elements' own ids.
    QHash<QString, Entry> m_entries;
};

} // namespace dravlo::diagram
