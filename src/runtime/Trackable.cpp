#include "runtime/Trackable.h"

namespace runtime {

std::weak_ptr<const void> Trackable::lifetime() const
{
    if (auto self = weak_from_this(); !self.expired())
        return self;
    if (!m_token)
        m_token = std::make_shared<char>();
    return m_token;
}

} // namespace runtime
