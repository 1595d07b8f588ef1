/*
 * Checks how a register line is split into four fields and joined again. Splitting takes the first
 * character as the first field, drops the second and cuts the rest at its first two semicolons;
 * what follows, further semicolons included, is the last field. Joining escapes nothing, so a
 * round trip is exact only if the first field is one character and the two middle fields hold no
 * semicolon.
 */
#include "reg_eintrag.h"
#include "testhilfe.h"

#include <gtest/gtest.h>

#include <optional>

namespace disposition {
namespace {

TEST(ZeileZerlegen, Felder)
{
    struct Fall {
        Text zeile;
        RegEintrag eintrag;
    };
    // For "öx;F;R;L" the "x" is dropped and ";F;R;L" is left, so the second field is empty and the
    // last one keeps "R;L".
    const Fall faelle[] = {
        {U"r;F1;R1;L1", {U"r", U"F1", U"R1", U"L1"}},
        {U"x;F1;R1;L1;L2", {U"x", U"F1", U"R1", U"L1;L2"}},
        // The second character is dropped whatever it is.
        {U"r-F1;R1;L1", {U"r", U"F1", U"R1", U"L1"}},
        {U"rF1;R1;L1", {U"r", U"1", U"R1", U"L1"}},
        {U"r;;R1;", {U"r", U"", U"R1", U""}},
        {U"r;;;", {U"r", U"", U"", U""}},
        {U";;F1;R1;L1", {U";", U"F1", U"R1", U"L1"}},
        {U"R;F1;R1;L1", {U"R", U"F1", U"R1", U"L1"}},
        {U"r;;R1;L1", {U"r", U"", U"R1", U"L1"}},
        // Positions count characters, not bytes of some encoding.
        {U"ö;F;R;L", {U"ö", U"F", U"R", U"L"}},
        {U"öx;F;R;L", {U"ö", U"", U"F", U"R;L"}},
        {U"x;8';Gedackt;Gedackt 8' ", {U"x", U"8'", U"Gedackt", U"Gedackt 8' "}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.zeile));
        const std::optional<RegEintrag> e = ZeileZerlegen(f.zeile);
        // Ends the test on a rejected line, since the comparison below would dereference an empty
        // optional.
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(*e, f.eintrag);
    }
}

TEST(ZeileZerlegen, ZuWenigSemikolaWirdAbgewiesen)
{
    // After the first two characters two semicolons must remain: "r;F1;R1" leaves "F1;R1" with
    // only one.
    const Text faelle[] = {
        U"r;F1;R1",
        U"r;F1",
        U"r",
        U"",
        U"Nicht belegt",
        U"nicht belegt",
        // The ";" in the second place is dropped, so only one counts.
        U"r;;F1",
    };
    for (const Text& zeile : faelle) {
        SCOPED_TRACE(::testing::PrintToString(zeile));
        EXPECT_EQ(ZeileZerlegen(zeile), std::nullopt);
    }
}

TEST(ZeileBilden, FelderMitSemikolaOhneZusatz)
{
    EXPECT_EQ(ZeileBilden({U"r", U"8'", U"Prinzipal", U"Prinzipal 8'"}),
              U"r;8';Prinzipal;Prinzipal 8'");
    EXPECT_EQ(ZeileBilden({U"ö", U" ", U"", U"a;b"}), U"ö; ;;a;b");
    EXPECT_EQ(ZeileBilden(RegEintrag{}), U";;;");
}

TEST(ZeileBilden, HinUndZurueck)
{
    struct Fall {
        RegEintrag eintrag;
        Text zeile;
        std::optional<RegEintrag> zurueck;
    };
    // Only the first row comes back unchanged. In the second, "F1;F2;R1;L1" is cut after F1 and
    // F2, which pushes R1 into the last field. The empty entry gives ";;;", of which two
    // characters go to the first field and the dropped place, leaving one semicolon, too few to
    // split.
    const Fall faelle[] = {
        {{U"r", U"F1", U"R1", U"L1;L2"},
         U"r;F1;R1;L1;L2",
         RegEintrag{U"r", U"F1", U"R1", U"L1;L2"}},
        {{U"r", U"F1;F2", U"R1", U"L1"},
         U"r;F1;F2;R1;L1",
         RegEintrag{U"r", U"F1", U"F2", U"R1;L1"}},
        {{U"rx", U"F1", U"R1", U"L1"}, U"rx;F1;R1;L1", RegEintrag{U"r", U"", U"F1", U"R1;L1"}},
        {RegEintrag{}, U";;;", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.zeile));
        const Text zeile = ZeileBilden(f.eintrag);
        EXPECT_EQ(zeile, f.zeile);
        EXPECT_EQ(ZeileZerlegen(zeile), f.zurueck);
    }
}

TEST(RegEintrag, FelderUeberIndex)
{
    RegEintrag e{U"k", U"f", U"r", U"l"};
    // Reads go through the const operator and the writes below through the other one, both on the
    // same object.
    const RegEintrag& c = e;
    EXPECT_EQ(c[0], U"k");
    EXPECT_EQ(c[1], U"f");
    EXPECT_EQ(c[2], U"r");
    EXPECT_EQ(c[3], U"l");
    EXPECT_EQ(RegEintrag::felder, 4);

    // The index must reach the member itself, not a copy.
    for (int i = 0; i < RegEintrag::felder; ++i)
        e[i] = Text(1, static_cast<char32_t>(U'0' + i));
    EXPECT_EQ(e, (RegEintrag{U"0", U"1", U"2", U"3"}));
    // Comparing addresses shows that index 2 refers to the member itself, where equal values could
    // also come from a copy.
    EXPECT_EQ(&c[2], &e.reg_text);
}

}  // namespace
}  // namespace disposition
