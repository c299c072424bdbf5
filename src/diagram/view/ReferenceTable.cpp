/*
 * Finds diagram elements by id, whether the id comes as UTF-16, Latin-1 or UTF-8, and without
 * building a string in the common cases. Entries lie in a vector in order of insertion, and a
 * separate array of slots holds their positions plus one, with 0 for a free slot. A lookup hashes
 * the id, then steps from slot to slot until it meets the id or a free slot. That search ends only
 * because growth keeps at least half of the slots free. Entries are not removed one by one: an
 * element whose lifetime has ended is simply no longer found.
 */
#include "diagram/view/ReferenceTable.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace dravlo::diagram {

namespace {

/// Code units of UTF-16, or bytes that stand for the same code points: ASCII from UTF-8, or Latin-1.
template <typename Unit>
char16_t unitAt(const Unit* units, qsizetype index)
{
    // Made unsigned first, or the Latin-1 byte E9 could widen to FFE9 where char is signed, and
    // never match the character 00E9.
    return char16_t(static_cast<std::make_unsigned_t<Unit>>(units[index]));
}

template <typename Unit>
bool sameUnits(const QString& id, const Unit* units, qsizetype size)
{
    if (id.size() != size)
        return false;
    const auto* const own = reinterpret_cast<const char16_t*>(id.constData());
    for (qsizetype index = 0; index < size; ++index) {
        if (own[index] != unitAt(units, index))
            return false;
    }
    return true;
}

const char16_t* unitsOf(QStringView text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

constexpr std::uint64_t hashStart = 0xcbf29ce484222325;

std::uint64_t hashStep(std::uint64_t hash, char16_t unit)
{
    // Unsigned overflow wraps, as intended. Stored and sought ids must go through the same steps,
    // whatever their encoding.
    return (hash ^ unit) * 0x100000001b3;
}

/// The slot comes from the low bits, which this mixes in.
std::size_t hashEnd(std::uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccd;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53;
    return std::size_t(hash ^ (hash >> 33));
}

} // namespace

template <typename Unit>
std::size_t ReferenceTable::hashOf(const Unit* units, qsizetype size) const
{
    // One multiplication a character, as ids are short.
    std::uint64_t hash = std::uint64_t(m_seed) ^ hashStart;
    for (qsizetype index = 0; index < size; ++index)
        hash = hashStep(hash, unitAt(units, index));
    return hashEnd(hash);
}

// Gives the slot that holds the id, or else the free slot where it would go. The slot count must
// be a power of two for the mask to work: with 16 slots the mask is 15, and the step after slot 15
// leads to 0.
template <typename Unit>
std::size_t ReferenceTable::slotOf(std::size_t hash, const Unit* units, qsizetype size) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    for (std::uint32_t taken; (taken = m_slots[slot]) != 0; slot = (slot + 1) & mask) {
        const Entry& entry = m_entries[taken - 1];
        if (entry.hash == hash && sameUnits(entry.id, units, size))
            break;
    }
    return slot;
}

template <typename Unit>
const ReferenceTable::Entry* ReferenceTable::lookUp(std::size_t hash, const Unit* units, qsizetype size) const
{
    // With no slots the mask would wrap round to the largest number and the search would read out
    // of bounds.
    if (m_slots.empty())
        return nullptr;
    const std::uint32_t taken = m_slots[slotOf(hash, units, size)];
    return taken == 0 ? nullptr : &m_entries[taken - 1];
}

template <typename Unit>
const ReferenceTable::Entry* ReferenceTable::lookUp(const Unit* units, qsizetype size) const
{
    return lookUp(hashOf(units, size), units, size);
}

const ReferenceTable::Entry* ReferenceTable::lookUpUtf8(QUtf8StringView text) const
{
    // Hashed as the bytes come, which for ASCII are the characters; the rare id that is not is decoded after all.
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    // Must start and step exactly as `hashOf` does, or ids stored from UTF-16 would not be found.
    std::uint64_t hash = std::uint64_t(m_seed) ^ hashStart;
    unsigned char seen = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        seen |= bytes[index];
        hash = hashStep(hash, bytes[index]);
    }
    // One byte of 0x80 or more sets the high bit for good. The hash of the bytes is then dropped,
    // as it is not that of the characters.
    if (seen < 0x80)
        return lookUp(hashEnd(hash), bytes, text.size());
    const QString decoded = text.toString();
    return lookUp(unitsOf(decoded), decoded.size());
}

void ReferenceTable::reserve(qsizetype count)
{
    // With room for the few structural elements that come on top of the objects and anchors counted.
    const std::size_t room = std::size_t(std::max<qsizetype>(count, 0)) + 32;
    // A count of 10 gives room for 42 entries and, at two slots each, rounded up to a power of
    // two, 128 slots.
    m_entries.reserve(room);
    growFor(room);
}

// An id that is already there keeps its entry and gets the new element and lifetime. Growth comes
// before the slot is sought, since a slot number holds only for one table size: with 8 entries in
// 16 slots, the next insertion first grows the table to 32.
void ReferenceTable::insert(const QString& id, IDiagramElement* element, std::weak_ptr<const void> lifetime)
{
    // A reserved table has the room already.
    if (m_slots.size() < 2 * (m_entries.size() + 1))
        growFor(m_entries.size() + 1);
    const auto* const units = unitsOf(id);
    const std::size_t hash = hashOf(units, id.size());
    const std::size_t slot = slotOf(hash, units, id.size());
    if (const std::uint32_t taken = m_slots[slot]; taken != 0) {
        Entry& entry = m_entries[taken - 1];
        entry.element = element;
        entry.lifetime = std::move(lifetime);
        return;
    }
    m_entries.push_back({id, hash, element, std::move(lifetime)});
    // Taken after the entry is added, so the size is its position plus one, and never the 0 of a
    // free slot.
    m_slots[slot] = std::uint32_t(m_entries.size());
}

IDiagramElement* ReferenceTable::find(QAnyStringView id) const
{
    const Entry* const found = id.visit([this](auto text) -> const Entry* {
        using Text = decltype(text);
        if constexpr (std::is_same_v<Text, QStringView>)
            return lookUp(unitsOf(text), text.size());
        else if constexpr (std::is_same_v<Text, QLatin1StringView>)
            return lookUp(text.data(), text.size());
        else
            return lookUpUtf8(text);
    });
    // An expired entry stays in the table until `clear`, or until its id is inserted again. An
    // empty weak pointer counts as expired too.
    return !found || found->lifetime.expired() ? nullptr : found->element;
}

void ReferenceTable::clear()
{
    // Swapped out, so that a large document's table is given back at once.
    std::vector<Entry>().swap(m_entries);
    std::vector<std::uint32_t>().swap(m_slots);
}

void ReferenceTable::growFor(std::size_t count)
{
    if (m_slots.size() >= 2 * count && !m_slots.empty())
        return;
    m_slots.assign(std::bit_ceil(std::max<std::size_t>(2 * count, 16)), 0);
    // The slots start out free again and are filled from the stored hashes, so no id is read anew.
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry)
        place(std::uint32_t(entry + 1));
}

// Compares no ids, as the entries already differ from one another; the first free slot will do.
void ReferenceTable::place(std::uint32_t entry)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = m_entries[entry - 1].hash & mask;
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = entry;
}

} // namespace dravlo::diagram
