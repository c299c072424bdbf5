/*
 * Picks what marks the object's end: its shared owners if it has them, otherwise a token that dies
 * with it as a member.
 */
#include "runtime/Trackable.h"

namespace runtime {

std::weak_ptr<const void> Trackable::lifetime() const
{
    if (!m_shared.expired())
        return m_shared;
    if (auto self = weak_from_this(); !self.expired()) {
        m_shared = std::move(self);
        return m_shared;
    }
    // A constructor gets here too, since no shared pointer has taken the object yet.
    if (!m_token)
        m_token = std::make_shared<char>();
    return m_token;
}

std::shared_ptr<const void> Trackable::pinAnew() const
{
    auto owner = weak_from_this().lock();
    if (owner)
        m_shared = owner;
    return owner;
}

} // namespace runtime
