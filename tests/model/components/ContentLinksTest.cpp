#include "model/components/ContentLinks.h"
#include "tests/model/components/RecordingCalls.h"
#include "tests/model/components/TestComponents.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tk;
using namespace tk::test;

namespace {

std::unique_ptr<CTextManager> named(std::u16string_view name, DataSourceList sources)
{
    auto m = makeText();
    m->SetName(name);
    setSources(*m, std::move(sources));
    return m;
}

} // namespace

TEST(RefreshContent, RefreshesEachDependantOnceDepthFirstInListOrder)
{
    auto a = makeText(u"a");
    auto b = makeText(u"b");
    auto c = makeText(u"c");
    auto d = makeText(u"d");
    // a feeds b and c; both feed d (a diamond).
    link(*b, *a);
    link(*c, *a);
    link(*d, *b);
    link(*d, *c);
    RecordingCalls rec;
    RefreshComponentContent(a.get());
    EXPECT_EQ(rec.contentSetOn, (std::vector<JqxHandle>{a->component(), b->component(),
                                                        d->component(), c->component()}));
    // Each refresh is the four calls in their order.
    const std::vector<std::string> one{"DS_UpdateContent", "DS_GetObjectContent", "JQX_SetContent",
                                       "JQX_Encode"};
    ASSERT_EQ(rec.calls.size(), 4 * one.size());
    for (std::size_t i = 0; i < rec.calls.size(); ++i)
        EXPECT_EQ(rec.calls[i], one[i % 4]) << i;
}

TEST(RefreshContent, ObjectSourcesFollowTheLiveContentOfTheirSource)
{
    auto a = named(u"A", {screenSource(u"Hello")});
    auto b = named(u"B", {screenSource(u"<"), objectSource(u"A"), screenSource(u">")});
    link(*b, *a);
    RefreshComponentContent(a.get());
    EXPECT_EQ(engineContent(*b), u"<Hello>");

    ASSERT_TRUE(a->SetContentText(0, u"World"));
    RefreshComponentContent(a.get());
    EXPECT_EQ(engineContent(*b), u"<World>");

    // Refreshing the dependant alone brings its source up to date first.
    ASSERT_TRUE(a->SetContentText(0, u"Again"));
    RefreshComponentContent(b.get());
    EXPECT_EQ(engineContent(*b), u"<Again>");

    // Unlinking drops the link both ways and the dependant loses the text.
    UnlinkDependents(a.get());
    EXPECT_TRUE(a->dependentList().empty());
    EXPECT_TRUE(b->sourceList().empty());
    EXPECT_EQ(
        b->GetDataSourceList()[1].typedAs<ObjectSourceRecord>()->get(ObjectSourceRecord::Link), 0u);
    EXPECT_EQ(engineContent(*b), u"<>");
}

TEST(RefreshContent, ALinkWrittenIntoTheSourceIsFollowedWithoutTheLists)
{
    auto a = named(u"A", {screenSource(u"linked")});
    auto other = named(u"A", {screenSource(u"other label")}); // same name, not linked
    auto b = named(u"B", {objectSource(u"A", a->dataSourceManager())});
    RefreshComponentContent(b.get());
    EXPECT_EQ(engineContent(*b), u"linked");
    // Without a link or a list entry the name alone reaches nothing: another
    // label's component of the same name is not this label's.
    auto c = named(u"C", {objectSource(u"A")});
    RefreshComponentContent(c.get());
    EXPECT_EQ(engineContent(*c), u"");
}

TEST(RefreshContent, ACycleOfNamesEnds)
{
    auto a = named(u"A", {screenSource(u"a"), objectSource(u"B")});
    auto b = named(u"B", {screenSource(u"b"), objectSource(u"A")});
    link(*a, *b);
    link(*b, *a);
    RecordingCalls rec;
    RefreshComponentContent(a.get());
    EXPECT_EQ(rec.contentSetOn.size(), 2u);
    EXPECT_EQ(engineContent(*a), u"ab");
    EXPECT_EQ(engineContent(*b), u"ba");
    EXPECT_EQ(IsInSourceChain(a.get(), b.get()), 1);
    EXPECT_EQ(IsInSourceChain(b.get(), a.get()), 1);
    auto outsider = makeText();
    EXPECT_EQ(IsInSourceChain(outsider.get(), a.get()), 1); // the chain loops
}

TEST(RefreshContent, ASelfReferenceAfterARenameEnds)
{
    // A's object source names "X"; A is then renamed to "X", and relinking by
    // name links A to itself.
    auto a = named(u"A", {screenSource(u"["), objectSource(u"X"), screenSource(u"]")});
    a->SetName(u"X");
    a->PushAttributes();
    link(*a, *a);
    RecordingCalls rec;
    RefreshComponentContent(a.get());
    EXPECT_EQ(rec.contentSetOn.size(), 1u);
    EXPECT_EQ(engineContent(*a), u"[]");
    EXPECT_EQ(IsInSourceChain(a.get(), a.get()), 1);
    // Deleting it leaves no list pointing at it.
    UnlinkFromSources(a.get());
    UnlinkDependents(a.get());
    EXPECT_TRUE(a->sourceList().empty());
    EXPECT_TRUE(a->dependentList().empty());
}

TEST(SourceChain, AnswersByTheChainOfSources)
{
    auto a = makeText();
    auto b = makeText();
    auto c = makeText();
    auto d = makeText();
    link(*c, *b); // c shows b
    link(*b, *a); // b shows a
    link(*d, *b);
    link(*d, *c); // a diamond below d, no cycle
    EXPECT_EQ(IsInSourceChain(a.get(), c.get()), 1);
    EXPECT_EQ(IsInSourceChain(c.get(), a.get()), 0);
    EXPECT_EQ(IsInSourceChain(a.get(), d.get()), 1);
    EXPECT_EQ(IsInSourceChain(d.get(), a.get()), 0);
    EXPECT_EQ(IsInSourceChain(d.get(), d.get()), 0);
    // A null entry counts as in the chain.
    a->GetSourceList().push_back(nullptr);
    EXPECT_EQ(IsInSourceChain(d.get(), a.get()), 1);
    a->GetSourceList().clear();
}

TEST(SourceChain, AManagerGoneLeavesNoLinkBehind)
{
    auto a = makeText();
    auto b = makeText();
    link(*b, *a);
    a.reset();
    EXPECT_TRUE(b->sourceList().empty());
    RefreshComponentContent(b.get());
}

TEST(SourceChain, ClearingASourceListUnlinksBothWays)
{
    auto a = makeText();
    auto b = makeText();
    link(*b, *a);
    b->ClearSourceList();
    EXPECT_TRUE(a->dependentList().empty());
    b.reset();
    RefreshComponentContent(a.get()); // no list names the freed manager
}
