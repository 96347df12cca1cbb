// Readable, stable names for the rows of a parameterised test: each case
// struct carries its own `name`, so ctest lists "Suite/Test/RowName" instead
// of a dump of the struct's bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};

} // namespace testsupport
