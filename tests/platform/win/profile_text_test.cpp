// The profile text model: what is not changed comes back byte for byte, and
// each copy is a text of its own.
#include "platform/win/profile_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using win::ProfileText;

TEST(ProfileTextTest, TextComesBackAsItWent) {
  // The last text has zero bytes inside, so its length must be given: without it the string would
  // end at the first one and be empty. The count of 11 takes in the literal's closing zero.
  const std::string texts[] = {
      "",
      "x",
      "[A]",
      "\xEF\xBB\xBF[A]\r\nk = v \r\n",
      "; c\n\n[A]\nk=v\n[[b]]\n=x\nno equals\n[A]\nk=second\r\nlast",
      std::string("\0[A]\0\nk=\0\n", 11),
  };
  for (const std::string& text : texts) {
    // The text is handed over once as a named string and once as a temporary.
    EXPECT_EQ(ProfileText(text).Text(), text);
    EXPECT_EQ(ProfileText(std::string(text)).Text(), text);
  }
}

TEST(ProfileTextTest, ACopyChangesApartFromItsOriginalAndOutlivesIt) {
  auto original = std::make_unique<ProfileText>(std::string("[A]\nk=1\n"));
  ProfileText copy = *original;
  copy.SetValue("A", "k", "2");
  copy.SetValue("B", "n", "3");
  original->SetValue("A", "k", "4");
  EXPECT_EQ(original->Text(), "[A]\nk=4\n");
  // With the original gone, a copy that still pointed into its text would read freed memory.
  original.reset();
  EXPECT_EQ(copy.Text(), "[A]\nk=2\n\n[B]\nn=3\n");
  ProfileText moved = std::move(copy);
  EXPECT_EQ(moved.Value("b", "N"), "3");
}

TEST(ProfileTextTest, AChangedValueKeepsTheLinesLayout) {
  ProfileText text(std::string("[A]\r\n  k =  old  \r\n[B]\r\n"));
  // Blanks before the value stay and those after it go. The second change starts from the already
  // changed line.
  text.SetValue("A", "k", "new");
  text.SetValue("A", "k", "newer");
  text.SetValue("B", "j", "");
  text.SetValue("A", "m", "1");
  EXPECT_EQ(text.Text(), "[A]\r\n  k =  newer\r\nm=1\r\n[B]\r\nj=\r\n");
  EXPECT_EQ(text.Value("A", "k"), "newer");
  EXPECT_EQ(text.Value("B", "j"), "");
}

TEST(ProfileTextTest, ASectionAddedIsFoundByNamesAskedForBefore) {
  ProfileText text(std::string("[A]\nk=1\n[a]\nj=2\n"));
  // Asking for [B] before it exists must not fix the answer: after the section is added, the same
  // name has to find it.
  EXPECT_EQ(text.Value("B", "x"), std::nullopt);
  EXPECT_EQ(text.Value("a", "j"), "2");  // the second [A] counts for its own keys
  text.SetValue("b", "x", "3");
  text.SetValue("B", "y", "4");
  EXPECT_EQ(text.Value("B", "x"), "3");
  EXPECT_EQ(text.Text(), "[A]\nk=1\n[a]\nj=2\n\n[b]\nx=3\ny=4\n");
}

TEST(ProfileTextTest, ABlankSectionNameIsANameLikeAnyOther) {
  ProfileText text(std::string("[]\nk=1\n[ A ]\n"));
  // Names are compared without surrounding blanks, so " " finds "[]" and "A" below finds "[ A ]";
  // no new section is added for either.
  EXPECT_EQ(text.Value(" ", "k"), "1");
  text.SetValue("", "j", "2");
  text.SetValue("A", "k", "3");
  EXPECT_EQ(text.Value("", "j"), "2");
  EXPECT_EQ(text.Text(), "[]\nk=1\nj=2\n[ A ]\nk=3\n");
}

}  // namespace
