#include "runtime/Cast.h"

#include <gtest/gtest.h>

#include <vector>

using runtime::fastCast;

namespace {

struct Root {
    virtual ~Root() = default;
    int root = 0;
};
struct Left : Root {
    int left = 0;
};
struct Right : Root {
    int right = 0;
};
struct Side {
    virtual ~Side() = default;
    int side = 0;
};
// Two Root parts, so that the answer depends on which of them a cast starts from.
struct Both final : Left, Right, Side {
    int both = 0;
};
struct Hidden : private Side, Left {};

template <class T>
void expectSameAnswers(const std::vector<Root*>& sources)
{
    for (Root* source : sources) {
        EXPECT_EQ(fastCast<T>(source), dynamic_cast<T*>(source))
            << typeid(*source).name() << " to " << typeid(T).name();
        const Root* constant = source;
        EXPECT_EQ(fastCast<const T>(constant), dynamic_cast<const T*>(constant));
    }
}

TEST(FastCast, AnswersWhatDynamicCastAnswersAndSearchesEachPlaceOfEachTypeOnce)
{
    Both both;
    Left left;
    Right right;
    Hidden hidden;
    const std::vector<Root*> sources{static_cast<Left*>(&both), static_cast<Right*>(&both), &left, &right,
                                     static_cast<Left*>(&hidden)};
    const auto everyTarget = [&] {
        expectSameAnswers<Left>(sources);
        expectSameAnswers<Right>(sources);
        expectSameAnswers<Both>(sources);
        expectSameAnswers<Side>(sources);
        expectSameAnswers<Hidden>(sources);
    };
    everyTarget();
    const std::size_t searches = runtime::castSearches;
    EXPECT_GT(searches, 0u);
    everyTarget();
    everyTarget();
    EXPECT_EQ(runtime::castSearches, searches);

    // The Right part of a Both reaches the Left part and the Side part; a private base stays out of reach.
    Root* rightOfBoth = static_cast<Right*>(&both);
    EXPECT_EQ(fastCast<Left>(rightOfBoth), static_cast<Left*>(&both));
    EXPECT_EQ(fastCast<Side>(rightOfBoth), static_cast<Side*>(&both));
    EXPECT_EQ(fastCast<Side>(static_cast<Root*>(static_cast<Left*>(&hidden))), nullptr);
    EXPECT_EQ(fastCast<Both>(static_cast<Root*>(nullptr)), nullptr);
    EXPECT_EQ(fastCast<Root>(static_cast<Left*>(&both)), static_cast<Left*>(&both));
}

// While a base's constructor runs, the object is of the base's class, and the answer must not be remembered for the
// finished class.
struct Made;
struct Base {
    explicit Base(std::vector<const void*>& seen);
    virtual ~Base() = default;
};
struct Made final : Base {
    explicit Made(std::vector<const void*>& seen);
};
Base::Base(std::vector<const void*>& seen)
{
    seen.push_back(fastCast<Made>(this));
}
Made::Made(std::vector<const void*>& seen) : Base(seen)
{
    seen.push_back(fastCast<Made>(static_cast<Base*>(this)));
}

TEST(FastCast, TellsAnObjectFromItsBaseWhileTheBaseIsMade)
{
    std::vector<const void*> seen;
    const Made first(seen);
    const Made second(seen);
    EXPECT_EQ(seen, (std::vector<const void*>{nullptr, &first, nullptr, &second}));
}

} // namespace
