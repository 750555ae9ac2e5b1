#pragma once
// Names each case of a parameterised test by its `name` field, so that a test's name says which
// case it ran (ctest and --gtest_filter take it as it stands) instead of a dump of its bytes.
#include <gtest/gtest.h>

#include <string>

namespace sq {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace sq
