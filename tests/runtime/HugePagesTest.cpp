#include "runtime/HugePages.h"

#include <gtest/gtest.h>

using namespace runtime;

namespace {

TEST(HugePages, AreAskedForOnlyWhereTheKernelWaitsToBeAskedAndNobodyChoseAlready)
{
    const std::optional<QByteArray> unset;
    const struct {
        std::optional<QByteArray> tunables;
        const char* kernelChoice;
        std::optional<QByteArray> wanted;
    } cases[] = {
        {unset, "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
        {"", "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.tcache_count=0", "always [madvise] never\n",
         "glibc.malloc.tcache_count=0:glibc.malloc.hugetlb=1"},
        // A choice made either way stands, and the second start finds its own.
        {"glibc.malloc.hugetlb=1", "always [madvise] never\n", std::nullopt},
        {"glibc.malloc.hugetlb=0", "always [madvise] never\n", std::nullopt},
        {"glibc.malloc.check=3:glibc.malloc.hugetlb=2", "always [madvise] never\n", std::nullopt},
        // Names that only begin alike are other tunables.
        {"glibc.malloc.hugetlbx=1", "always [madvise] never\n", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1"},
        // The kernel gives huge pages to everything, or to nothing, whatever the allocator asks.
        {unset, "[always] madvise never\n", std::nullopt},
        {unset, "always madvise [never]\n", std::nullopt},
        {unset, "", std::nullopt},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(tunablesForHugePages(row.tunables, row.kernelChoice), row.wanted)
            << row.tunables.value_or("(unset)").constData() << " / " << row.kernelChoice;
    }
}

} // namespace
