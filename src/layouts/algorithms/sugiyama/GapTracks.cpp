#include "layouts/algorithms/sugiyama/GapTracks.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <set>

namespace dravlo::diagram::layouts {

namespace {

/// Runs that come closer than this across may not share a track.
constexpr double CLEARANCE = 0.5;

/// The pieces that the runs are laid as: a run without a jog is one piece, one with a jog two.
class Pieces final {
public:
    Pieces(const std::vector<GapTracks::Run>& runs, const std::vector<double>& passing)
        : m_pieces(runs.begin(), runs.end()), m_ends(passing.begin(), passing.end())
    {
        for (std::size_t run = 0; run < runs.size(); ++run) {
            m_runOf.push_back(static_cast<int>(run));
            m_ends.insert(runs[run].top);
            m_ends.insert(runs[run].bottom);
        }
        m_track.assign(m_pieces.size(), -1);
        m_waitingFor.assign(m_pieces.size(), 0);
        m_below.resize(m_pieces.size());
        m_above.resize(m_pieces.size());
        for (int piece = 0; piece < count(); ++piece)
            m_goingOnAt.emplace(m_pieces[piece].bottom, piece);
        for (int piece = 0; piece < count(); ++piece)
            linkBelow(piece);
    }

    int count() const { return static_cast<int>(m_pieces.size()); }
    const GapTracks::Run& piece(int index) const { return m_pieces[index]; }
    int runOf(int piece) const { return m_runOf[piece]; }
    int trackOf(int piece) const { return m_track[piece]; }
    bool isFree(int piece) const { return m_track[piece] < 0 && m_waitingFor[piece] == 0; }
    double low(int piece) const { return std::min(m_pieces[piece].top, m_pieces[piece].bottom); }
    double high(int piece) const { return std::max(m_pieces[piece].top, m_pieces[piece].bottom); }

    void place(int piece, int track) { m_track[piece] = track; }
    /// Lets the pieces below those placed on a track be placed on later ones.
    void release(const std::vector<int>& placed)
    {
        for (const int piece : placed) {
            for (const int next : m_below[piece])
                --m_waitingFor[next];
        }
    }

    /// Breaks a piece that waits in a circle: its first half turns to a coordinate of its own and is free at once,
    /// and the second half, which answers the second one's index, waits as the whole did.
    int jog(int piece)
    {
        const GapTracks::Run whole = m_pieces[piece];
        double at = (whole.top + whole.bottom) / 2;
        while (m_ends.contains(at))
            at += CLEARANCE;
        m_ends.insert(at);

        m_pieces[piece].bottom = at;
        const int second = count();
        m_pieces.push_back({at, whole.bottom});
        m_runOf.push_back(m_runOf[piece]);
        m_track.push_back(-1);
        m_below.emplace_back();
        // Those that the whole waited for come down where the second half goes on.
        m_waitingFor.push_back(m_waitingFor[piece]);
        m_above.push_back(std::move(m_above[piece]));
        m_above[piece].clear();
        for (auto& below : m_below)
            std::replace(below.begin(), below.end(), piece, second);
        m_waitingFor[piece] = 0;
        return second;
    }

    /// A piece that waits for itself through others: going from waiting piece to a piece that it waits for must come
    /// round to one seen before.
    int waitingInACircle(int start) const
    {
        std::vector<bool> seen(m_pieces.size());
        int piece = start;
        while (!seen[piece]) {
            seen[piece] = true;
            const auto waitedFor = std::find_if(m_above[piece].begin(), m_above[piece].end(),
                                                [this](int other) { return m_track[other] < 0; });
            if (waitedFor == m_above[piece].end())
                return piece;
            piece = *waitedFor;
        }
        return piece;
    }

private:
    void linkBelow(int piece)
    {
        const auto [first, last] = m_goingOnAt.equal_range(m_pieces[piece].top);
        for (auto other = first; other != last; ++other) {
            if (other->second != piece && m_runOf[other->second] != m_runOf[piece]) {
                m_below[piece].push_back(other->second);
                m_above[other->second].push_back(piece);
                ++m_waitingFor[other->second];
            }
        }
    }

    std::vector<GapTracks::Run> m_pieces;
    std::vector<int> m_runOf;
    std::vector<int> m_track;
    std::vector<int> m_waitingFor;
    std::vector<std::vector<int>> m_below;
    std::vector<std::vector<int>> m_above;
    std::multimap<double, int> m_goingOnAt;
    std::set<double> m_ends;
};

} // namespace

GapTracks GapTracks::assign(const std::vector<Run>& runs, const std::vector<double>& passing)
{
    Pieces pieces(runs, passing);
    // Two pieces that leave one node, or reach one, may meet there on one track: they share no stretch.
    const auto meetAtTheirNode = [&](int left, int right) {
        const double at = pieces.low(right);
        const Run& a = pieces.piece(left);
        const Run& b = pieces.piece(right);
        return pieces.high(left) == at && ((a.top == at && b.top == at) || (a.bottom == at && b.bottom == at));
    };

    GapTracks tracks;
    std::vector<int> order;
    std::vector<int> placedNow;
    for (int placed = 0; placed < pieces.count(); ++tracks.count) {
        order.resize(pieces.count());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return pieces.low(a) < pieces.low(b); });
        placedNow.clear();
        double reach = -std::numeric_limits<double>::infinity();
        for (const int piece : order) {
            if (!pieces.isFree(piece))
                continue;
            if (pieces.low(piece) > reach + CLEARANCE
                || (!placedNow.empty() && meetAtTheirNode(placedNow.back(), piece))) {
                pieces.place(piece, tracks.count);
                placedNow.push_back(piece);
                reach = pieces.high(piece);
            }
        }
        if (placedNow.empty()) {
            const int waiting = pieces.waitingInACircle(
                *std::find_if(order.begin(), order.end(), [&](int p) { return pieces.trackOf(p) < 0; }));
            // A second half that still waits in a circle goes here as it is.
            if (waiting < static_cast<int>(runs.size()))
                pieces.jog(waiting);
            pieces.place(waiting, tracks.count);
            placedNow.push_back(waiting);
        }
        placed += static_cast<int>(placedNow.size());
        pieces.release(placedNow);
    }

    tracks.placements.resize(runs.size());
    for (int piece = 0; piece < pieces.count(); ++piece) {
        Placement& placement = tracks.placements[pieces.runOf(piece)];
        if (placement.track < 0) {
            placement.track = pieces.trackOf(piece);
        } else {
            placement.secondTrack = pieces.trackOf(piece);
            placement.jogAt = pieces.piece(piece).top;
        }
    }
    return tracks;
}

} // namespace dravlo::diagram::layouts
