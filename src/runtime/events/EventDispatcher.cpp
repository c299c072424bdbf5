/*
 * Keeps listeners in one channel per event type and calls them when an event is dispatched. Adding
 * finds or creates the channel, marks the type's bit in m_types and inserts by priority. Removal
 * only marks a listener as ended; the channel drops it in a later sweep, so ended entries can
 * linger and are skipped wherever the list is read. A dispatch fixes its route from this object
 * upwards, then lets each stop call a snapshot of its own listeners, with the stop flags in the
 * event linking the two loops.
 */
#include "runtime/events/EventDispatcher.h"

#include <QVarLengthArray>

#include <algorithm>
#include <unordered_map>

namespace runtime {

/// The listeners of one event type. Thousands of elements may listen to one object, so a long list gets an index by
/// owner, and ended listeners are swept in batches.
class EventDispatcher::Channel final {
public:
    struct Listener {
        const Trackable* owner;
        // Expires with the owner or is reset by remove(), so one test covers both ways of ending.
        std::weak_ptr<const void> lifetime;
        MethodKey key;
        int priority;
        std::function<void(Event&)> callback;

        bool hasEnded() const { return lifetime.expired(); }
    };

    explicit Channel(std::string_view type) : m_type(type) {}

    const std::string& type() const { return m_type; }
    const std::vector<std::shared_ptr<Listener>>& listeners() const { return m_listeners; }

    void add(Listener listener)
    {
        bool isDuplicate = false;
        // Lambdas all carry the zero key, so comparing them would reject an owner's second lambda
        // as a duplicate.
        if (listener.key != MethodKey{})
            forEachOf(listener.owner, [&](const Listener& known) { isDuplicate |= known.key == listener.key; });
        if (isDuplicate)
            return;
        if (m_listeners.size() >= m_sweepSize)
            sweep();

        // Lands behind entries of equal priority, which keeps registration order: adding 3 to
        // priorities 5, 3, 3, 0 inserts before the 0.
        const auto position = std::partition_point(m_listeners.begin(), m_listeners.end(), [&](const auto& known) {
            return known->priority >= listener.priority;
        });
        const auto& added = *m_listeners.insert(position, std::make_shared<Listener>(std::move(listener)));
        if (m_byOwner)
            m_byOwner->emplace(added->owner, added.get());
    }

    // A null key ends all of the owner's listeners in this channel.
    void remove(const Trackable* owner, const MethodKey* key)
    {
        forEachOf(owner, [&](Listener& listener) {
            if (!key || listener.key == *key) {
                listener.lifetime.reset();
                ++m_removed;
            }
        });
        // Sweeps once more than half the list was removed: of 10 listeners, the fifth removal
        // gives 10 > 10 and waits, the sixth gives 12 > 10. It must follow the visit, since a
        // sweep replaces the containers being walked.
        if (2 * m_removed > m_listeners.size())
            sweep();
    }

private:
    static constexpr std::size_t shortList = 16;

    template <class Visit>
    void forEachOf(const Trackable* owner, Visit visit)
    {
        // An address can be reused after its owner is destroyed, so a matching pointer counts only
        // while the listener has not ended.
        const auto consider = [&](Listener& listener) {
            if (listener.owner == owner && !listener.hasEnded())
                visit(listener);
        };
        if (m_byOwner) {
            for (auto [entry, end] = m_byOwner->equal_range(owner); entry != end; ++entry)
                consider(*entry->second);
        } else {
            for (const auto& listener : m_listeners)
                consider(*listener);
        }
    }

    void sweep()
    {
        // Destroying a callback may remove further listeners, so the ended ones outlive the clean-up.
        const auto before = m_listeners;
        std::erase_if(m_listeners, [](const auto& listener) { return listener->hasEnded(); });
        m_removed = 0;
        // Doubling spaces out the sweeps made by add(): 20 survivors set the limit to 40, while 5
        // leave it at 16.
        m_sweepSize = std::max(shortList, 2 * m_listeners.size());
        m_byOwner.reset();
        if (m_listeners.size() < shortList)
            return;
        m_byOwner = std::make_unique<OwnerIndex>();
        for (const auto& listener : m_listeners)
            m_byOwner->emplace(listener->owner, listener.get());
    }

    using OwnerIndex = std::unordered_multimap<const Trackable*, Listener*>;

    std::string m_type;
    std::vector<std::shared_ptr<Listener>> m_listeners;
    // Null while the list is short. The raw pointers stay valid when the vector grows, because
    // each listener is allocated separately.
    std::unique_ptr<OwnerIndex> m_byOwner;
    // Counts explicit removals since the last sweep; listeners that ended with their owner are not
    // included, and wait for a sweep to drop them.
    std::size_t m_removed = 0;
    std::size_t m_sweepSize = shortList;
};

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::removeEventListeners(const Trackable* owner)
{
    if (!m_channels)
        return;
    for (const auto& listeners : *m_channels)
        listeners->remove(owner, nullptr);
}

bool EventDispatcher::hasListener(std::string_view type) const
{
    const Channel* found = channel(type);
    return found && std::any_of(found->listeners().begin(), found->listeners().end(), [](const auto& listener) {
               return !listener->hasEnded();
           });
}

bool EventDispatcher::dispatchEvent(Event& event)
{
    // The route is fixed and pinned first, because listeners may take the tree apart.
    struct Stop {
        Weak<EventDispatcher> dispatcher;
        std::shared_ptr<const void> pinned;
    };
    QVarLengthArray<Stop, 16> route;
    for (EventDispatcher* stop = this; stop; stop = event.bubbles() ? stop->eventParent() : nullptr)
        route.append({stop, stop->pin()});

    // A listener may pass on the event it was given; the dispatch that called it then carries on undisturbed.
    struct Restore {
        // The default-prevented flag is left out on purpose of the saved state, so a prevention
        // made in a nested dispatch still reaches the outer one.
        Event& event;
        EventDispatcher* target = event.m_target;
        EventDispatcher* currentTarget = event.m_currentTarget;
        bool stopped = event.m_stopped;
        bool stoppedAtOnce = event.m_stoppedAtOnce;

        ~Restore()
        {
            event.m_target = target;
            event.m_currentTarget = currentTarget;
            event.m_stopped = stopped;
            event.m_stoppedAtOnce = stoppedAtOnce;
        }
    } const restore{event};

    event.m_target = this;
    event.m_stopped = event.m_stoppedAtOnce = false;
    for (const Stop& stop : route) {
        // Tested between stops only, so stopPropagation() lets the current stop's remaining
        // listeners run.
        if (stop.dispatcher && !event.m_stopped)
            stop.dispatcher->notifyListeners(event);
    }
    return !event.isDefaultPrevented();
}

void EventDispatcher::add(std::string_view type, const Trackable* owner, MethodKey key, int priority,
                          std::function<void(Event&)> callback)
{
    Channel* found = channel(type);
    if (!found) {
        if (!m_channels)
            m_channels = std::make_unique<std::vector<std::unique_ptr<Channel>>>();
        found = m_channels->emplace_back(std::make_unique<Channel>(type)).get();
    }
    // Bits are never cleared: a clear bit proves there is no listener, a set one only suggests it.
    // For "added" the sum is 97 + 7 * 100 + 3 * 5 = 812, which gives bit 44.
    m_types |= typeBit(type);
    found->add({owner, owner->lifetime(), key, priority, std::move(callback)});
    listenerAdded(type);
}

void EventDispatcher::remove(std::string_view type, const Trackable* owner, const MethodKey* key)
{
    if (Channel* found = channel(type))
        found->remove(owner, key);
}

EventDispatcher::Channel* EventDispatcher::channel(std::string_view type) const
{
    if (!m_channels)
        return nullptr;
    for (const auto& candidate : *m_channels) {
        if (candidate->type() == type)
            return candidate.get();
    }
    return nullptr;
}

void EventDispatcher::notifyListeners(Event& event)
{
    if ((m_types & typeBit(event.type())) == 0)
        return;
    const Channel* found = channel(event.type());
    if (!found)
        return;
    event.m_currentTarget = this;
    // Iterating over a copy lets callbacks add, remove or sweep freely; its shared pointers keep a
    // running callback alive even if it removes itself.
    for (const auto& listener : std::vector(found->listeners())) {
        if (event.m_stoppedAtOnce)
            return;
        // Must precede the use of owner, a raw pointer that may dangle once the lifetime has
        // expired.
        if (listener->hasEnded())
            continue;
        const auto pinned = listener->owner->pin();
        listener->callback(event);
    }
}

} // namespace runtime
