/*
 * Tests that layer lists sort by base depth, keep each layer object through the sort, and report
 * bad indexes, and that ComparePipeLayers orders pipe layers by end depth.
 */
#include "layers.h"
#include "test_helpers.h"

TEST(TLayerList, SortsByDepthKeepingEqualDepthsAndIdentity)
{
    TGeoLayerList list;
    for (double d : {10.0, 5.0, 5.0, 20.0}) {
        TGeoLayer l;
        l.BaseDepth = d;
        list.Add(l);
    }
    // The pointer is taken before sorting; after sorting the same object is found at index 3, so
    // Sort moves items rather than copying them.
    TGeoLayer *deepest = list.Items(3);
    list.Sort();
    std::vector<double> depths;
    for (int i = 0; i < list.Count(); ++i)
        depths.push_back(list.Items(i)->BaseDepth);
    EXPECT_EQ(depths, (std::vector<double>{5, 5, 10, 20}));
    EXPECT_EQ(list.IndexOf(deepest), 3);
    // Deleting index 4 of a four-item list throws an EListError that names the index.
    EXPECT_EQ(MessageOf<EListError>([&] { list.Delete(4); }), QStringLiteral("List index out of bounds (4)"));

    TPipeLayer a, b;
    a.EndDepth = 3;
    b.EndDepth = 1;
    // Comparison follows EndDepth and returns 1, -1 or 0.
    EXPECT_EQ(ComparePipeLayers(a, b), 1);
    EXPECT_EQ(ComparePipeLayers(b, a), -1);
    EXPECT_EQ(ComparePipeLayers(a, a), 0);
}
