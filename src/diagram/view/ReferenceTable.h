#pragma once

#include "data/ShortHash.h"

#include <QAnyStringView>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace dravlo::diagram {

class IDiagramElement;

/// The elements of a document that is being read, by their ids, so that each can find the others it names once all
/// exist. It lives for one reading, in which every element registers once and is looked up a few times.
///
/// An element that has ended since it registered is not found. Telling that needs no ownership, so neither a
/// registration nor a look-up makes a shared pointer or changes a reference count beyond the one weak one kept.
///
/// The ids looked up are mostly views of the document's UTF-8 text, and those registered are the elements' own texts:
/// the table hashes and compares both by their characters, so that neither needs a text made for it.
class ReferenceTable final {
public:
    /// Room for about this many ids without growing.
    void reserve(qsizetype count);
    /// A later element under an id takes the place of an earlier one.
    void insert(const QString& id, IDiagramElement* element, std::weak_ptr<const void> lifetime);
    /// Null when nothing lives under the id.
    IDiagramElement* find(QAnyStringView id) const;
    void clear();
    qsizetype size() const { return qsizetype(m_entries.size()); }

private:
    struct Entry {
        // Shares its text with the element's own id.
        QString id;
        std::size_t hash = 0;
        IDiagramElement* element = nullptr;
        std::weak_ptr<const void> lifetime;
    };

    /// The slot that holds the id, or the free one where it would go.
    template <typename Unit>
    std::size_t slotOf(std::size_t hash, const Unit* units, qsizetype size) const;
    template <typename Unit>
    const Entry* lookUp(std::size_t hash, const Unit* units, qsizetype size) const;
    template <typename Unit>
    const Entry* lookUp(const Unit* units, qsizetype size) const;
    const Entry* lookUpUtf8(QUtf8StringView text) const;
    template <typename Unit>
    std::size_t hashOf(const Unit* units, qsizetype size) const;
    /// Makes room for `count` entries, keeping at least every other slot free.
    void growFor(std::size_t count);
    void place(std::uint32_t entry);

    /// Chosen for each run of the program, as for every table of keys read from outside, so that a document cannot pick
    /// ids that collide.
    std::size_t m_seed = data::hashSeed();

    std::vector<Entry> m_entries;
    /// Open addressing: each slot holds one more than the place of an entry in `m_entries`, or 0. At most half are
    /// taken.
    std::vector<std::uint32_t> m_slots;
};

} // namespace dravlo::diagram
