#pragma once

#include "runtime/Trackable.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace dravlo::diagram {

/// Objects in the order in which they signed up, each once. It does not keep them alive.
template <class T>
class Roster final {
public:
    void add(T* object)
    {
        if (contains(object))
            return;
        // An object that has ended may have left its entry at this address.
        remove(object);
        if (m_turns.size() >= m_nextSweep)
            forgetEnded();
        m_turns.emplace(object, ++m_lastTurn);
        m_members.emplace(m_lastTurn, object);
    }

    /// False when the object was not listed.
    bool remove(const T* object)
    {
        const bool wasListed = contains(object);
        if (const auto entry = m_turns.extract(object))
            m_members.erase(entry.mapped());
        return wasListed;
    }

    bool contains(const T* object) const
    {
        const auto turn = m_turns.find(object);
        return turn != m_turns.end() && m_members.at(turn->second).get();
    }

    /// Whether nothing has ever been added.
    bool unused() const { return m_lastTurn == 0; }

    std::vector<T*> members() const
    {
        std::vector<T*> living;
        for (const auto& [turn, member] : m_members) {
            if (T* object = member.get())
                living.push_back(object);
        }
        return living;
    }

private:
    /// Objects may end without signing off. Sweeping only when the list has doubled keeps adding cheap.
    void forgetEnded()
    {
        std::erase_if(m_members, [](const auto& entry) { return !entry.second.get(); });
        std::erase_if(m_turns, [this](const auto& entry) { return !m_members.contains(entry.second); });
        m_nextSweep = 2 * m_turns.size() + 1;
    }

    std::map<std::uint64_t, runtime::Weak<T>> m_members;
    std::unordered_map<const T*, std::uint64_t> m_turns;
    std::uint64_t m_lastTurn = 0;
    std::size_t m_nextSweep = 1;
};

} // namespace dravlo::diagram
