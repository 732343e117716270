/*
 * Tests the iterator that walks a bore structure's items in position order, with groups ahead of
 * the element they enclose and unplaced items last. Built from a structure pointer, it yields
 * nothing for a null pointer, a non-structure object or a structure outside a job, and starts on
 * the first item when there is one. Walks go forward or backward, jump by index, step several
 * items at once, and search with or without moving. The iterator also survives copying and resets
 * when its structure is destroyed, and two static helpers pick the earlier or later of two items.
 */
#include "CBHOverhaulItemIterator.h"
#include "CBHMeasuringUnit.h"
#include "StructureTestSupport.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Marks a position that is not set; such items sort after every placed one.
constexpr double U = UNDEFINED_DOUBLE;

using BoreItemIteratorTest = BoreStructureTestBase;

// The job's place, then at 100 an upper group, a lower group and an element
// (in that order, though made the other way round), an element at 250 and
// an element without a position.
struct SWalkedJob : SStructureInJob
{
    // Three items share position 100, so their order there comes from the kind of item, not from
    // the order of creation.
    SWalkedJob()
    {
        element = AddElementAt(structure, CBHElement::Type2, 100.0);
        // Both groups start and end at the same element.
        upper = structure.AddGroup(CBHGroup::TypeUpper, element, element, QString());
        lower = structure.AddGroup(CBHGroup::TypeLower, element, element, QString());
        later = AddElementAt(structure, CBHElement::Type2, 250.0);
        unplaced = AddElementAt(structure, CBHElement::Type2, U);
    }
    // The sequence a forward walk finds; the job's own group is not reached
    // through a stand-in job, so its place holds null.
    std::vector<CBHOverhaulItem*> Sequence() const
    {
        // Count is 6: the job's group plus the five items added above.
        return {nullptr, upper, lower, element, later, unplaced};
    }

    CBHElement* element = nullptr;
    CBHGroup* upper = nullptr;
    CBHGroup* lower = nullptr;
    CBHElement* later = nullptr;
    CBHElement* unplaced = nullptr;
};

std::vector<CBHOverhaulItem*> ForwardWalk(CBHOverhaulItemIterator& it)
{
    std::vector<CBHOverhaulItem*> items;
    // The loop ends on Index() rather than on a null item, because the first item of this sequence
    // is itself null.
    for (CBHOverhaulItem* item = it.First(); it.Index() >= 0; item = it.Next())
        items.push_back(item);
    return items;
}
} // namespace

TEST_F(BoreItemIteratorTest, NoStructureOrNoJobIsAnEmptySequence)
{
    CBHOverhaulItemIterator none(nullptr);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.First(), nullptr);
    EXPECT_EQ(none.Index(), -1);
    EXPECT_EQ(none.Last(), nullptr);
    EXPECT_EQ(none.Next(), nullptr);
    EXPECT_EQ(none.Prev(), nullptr);

    QObject notAStructure;
    CBHOverhaulItemIterator other(&notAStructure);
    EXPECT_EQ(other.Count(), 0);

    CBHOverhaulStructure withoutJob;
    AddElementAt(withoutJob, CBHElement::Type2, 100.0);
    CBHOverhaulItemIterator it(&withoutJob);
    // The structure's lists hold an item, yet without a job the iterator counts nothing and stays
    // at -1.
    EXPECT_EQ(it.Count(), 0) << "lists hold items, but there is no job";
    EXPECT_EQ(it.Index(), -1);
    EXPECT_EQ(it.At(0), nullptr);
    EXPECT_EQ(it.MoveTo(0), nullptr);

    SStructureInJob empty;
    CBHOverhaulItemIterator only(&empty.structure);
    EXPECT_EQ(only.Count(), 1) << "the job's own group";
    EXPECT_EQ(only.Index(), 0);
    EXPECT_TRUE(only.IsFirst());
    EXPECT_TRUE(only.IsLast());
    // With a single item, Next steps off the end and sets Index to -1, and Last brings it back to
    // 0.
    EXPECT_EQ(only.Next(), nullptr);
    EXPECT_EQ(only.Index(), -1);
    only.Last();
    EXPECT_EQ(only.Index(), 0);
}

TEST_F(BoreItemIteratorTest, ForwardAndBackwardWalksAgree)
{
    SWalkedJob job;
    CBHOverhaulItemIterator it(&job.structure);
    ASSERT_EQ(it.Count(), 6);
    EXPECT_EQ(ForwardWalk(it), job.Sequence());
    EXPECT_EQ(it.Current(), nullptr) << "past the end";

    std::vector<CBHOverhaulItem*> backward;
    // Walking back from Last and inserting each item at the front rebuilds the forward order.
    for (CBHOverhaulItem* item = it.Last(); it.Index() >= 0; item = it.Prev())
        backward.insert(backward.begin(), item);
    EXPECT_EQ(backward, job.Sequence());
    EXPECT_EQ(it.Index(), -1) << "before the first item the walk ends too";

    for (int i = 0; i < it.Count(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(it.At(i), job.Sequence()[std::size_t(i)])
            << "from the end in the second half, from the front in the first";
        EXPECT_EQ(it.Index(), -1) << "At does not move";
    }
    // Indexes outside 0 to Count-1 give null.
    EXPECT_EQ(it.At(6), nullptr);
    EXPECT_EQ(it.At(-2), nullptr);
}

TEST_F(BoreItemIteratorTest, MovingAndFinding)
{
    SWalkedJob job;
    CBHOverhaulItemIterator it(&job.structure);
    EXPECT_EQ(it.MoveTo(4), job.later);
    EXPECT_EQ(it.Index(), 4);
    EXPECT_EQ(*it, job.later);
    EXPECT_EQ(it(), job.later);
    // From index 4, two steps back reach index 2, the lower group, and three steps forward reach
    // index 5, the last item.
    EXPECT_EQ(it.Prev(2), job.lower);
    EXPECT_EQ(it.Next(3), job.unplaced);
    EXPECT_TRUE(it.IsLast());
    EXPECT_EQ(it.Next(2), nullptr) << "past the end the steps stop";
    // A failed MoveTo also leaves the iterator off the sequence.
    EXPECT_EQ(it.MoveTo(9), nullptr);
    EXPECT_EQ(it.Index(), -1);

    it.MoveTo(1);
    EXPECT_EQ(it.IndexOf(job.element), 3);
    EXPECT_EQ(it.IndexOf(job.upper), 1) << "the current item";
    EXPECT_EQ(it.Current(), job.upper) << "IndexOf does not move";
    CBHElement stranger;
    EXPECT_EQ(it.IndexOf(&stranger), -1);
    EXPECT_EQ(it.IndexOf(nullptr), -1);
    // Unlike IndexOf, Find moves to the item it finds, and a failed Find leaves no current item.
    EXPECT_EQ(it.Find(job.later), 4);
    EXPECT_EQ(it.Current(), job.later);
    EXPECT_EQ(it.Find(&stranger), -1);
    EXPECT_EQ(it.Current(), nullptr);
    EXPECT_EQ(it.First(), nullptr);
    EXPECT_EQ(it.Index(), 0) << "First starts again";
}

TEST_F(BoreItemIteratorTest, CopiesWalkTheSameStructure)
{
    SWalkedJob job;
    CBHOverhaulItemIterator it(&job.structure);
    it.MoveTo(3);
    // A copy takes over both the structure and the current index.
    CBHOverhaulItemIterator copy(it);
    EXPECT_EQ(copy.Index(), 3);
    EXPECT_EQ(copy.Next(), job.later);
    CBHOverhaulItemIterator assigned(nullptr);
    assigned = it;
    EXPECT_EQ(assigned.Current(), job.element);
    // Assigning an iterator without a structure empties the target.
    assigned = CBHOverhaulItemIterator(nullptr);
    EXPECT_EQ(assigned.Count(), 0);
    EXPECT_EQ(assigned.Index(), -1);
}

TEST_F(BoreItemIteratorTest, TheStructureGoingResetsTheIterator)
{
    auto job = std::make_unique<SWalkedJob>();
    CBHOverhaulItemIterator it(&job->structure);
    it.MoveTo(2);
    // Destroying the structure while the iterator points into it leaves the iterator empty, with
    // no current item.
    job.reset();
    EXPECT_EQ(it.Count(), 0);
    EXPECT_EQ(it.Index(), -1);
    EXPECT_EQ(it.Current(), nullptr);
    EXPECT_EQ(it.Next(), nullptr);
}

TEST_F(BoreItemIteratorTest, EarlierAndLater)
{
    CBHMeasuringUnit a(1);
    CBHMeasuringUnit b(1);
    // Earlier returns the item with the smaller position and Later the other one; on a tie Earlier
    // gives a and Later gives b, and an undefined position counts as after any defined one.
    struct Case
    {
        const char* name;
        double a;
        double b;
        CBHOverhaulItem* earlier;
        CBHOverhaulItem* later;
    } cases[] = {
        {"a before b", 10.0, 20.0, &a, &b},
        {"b before a", 20.0, 10.0, &b, &a},
        {"a tie", 10.0, 10.0, &a, &b},
        {"an undefined position after a defined one", U, 10.0, &b, &a},
        {"two undefined positions tie", U, U, &a, &b},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        a.GetPosition().SetValue(c.a);
        b.GetPosition().SetValue(c.b);
        EXPECT_EQ(CBHOverhaulItemIterator::Earlier(&a, &b), c.earlier);
        EXPECT_EQ(CBHOverhaulItemIterator::Later(&a, &b), c.later);
    }
    // With one null argument both helpers return the other item, and with two null arguments they
    // return null.
    EXPECT_EQ(CBHOverhaulItemIterator::Earlier(nullptr, &b), &b);
    EXPECT_EQ(CBHOverhaulItemIterator::Later(&a, nullptr), &a);
    EXPECT_EQ(CBHOverhaulItemIterator::Earlier(nullptr, nullptr), nullptr);
}
