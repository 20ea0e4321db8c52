#include <gtest/gtest.h>

TEST(DiagnosisEndToEnd, Placeholder) {}
