/*
 * Opens shared libraries by name at run time and looks up functions in them, once with the C
 * library and once with a name no library has.
 */
#include "platform/linux/shared_library.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

TEST(SharedLibraryTest, FindsTheFunctionsOfAnOpenedLibrary) {
  const host::SharedLibrary library("libc.so.6");
  ASSERT_TRUE(library.IsOpen());
  decltype(&std::strlen) length = nullptr;
  ASSERT_TRUE(library.Find("strlen", length));
  EXPECT_EQ(length("four"), 4u);
  // The pointer still holds strlen's address from the first lookup, so the null check proves that
  // a failed Find clears it.
  EXPECT_FALSE(library.Find("kalimo_no_such_function", length));
  EXPECT_EQ(length, nullptr);
}

TEST(SharedLibraryTest, AMissingLibraryHasNoFunctionsAndSaysWhyInTheLoadersWords) {
  testing::internal::CaptureStderr();
  const host::SharedLibrary library("libkalimo-no-such-library.so.0");
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(library.IsOpen());
  EXPECT_NE(library.LoadError().find("libkalimo-no-such-library.so.0"), std::string::npos);
  EXPECT_NE(told.find(library.LoadError()), std::string::npos);
  decltype(&std::strlen) length = &std::strlen;
  EXPECT_FALSE(library.Find("strlen", length));
  EXPECT_EQ(length, nullptr);
}

}  // namespace
