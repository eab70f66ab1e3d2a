#pragma once
// Runs a test once on SQLite and once on PostgreSQL; the PostgreSQL run is skipped, saying why,
// when no server is given.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "tests/server/ServerTestKit.h"

namespace servertest {

inline void PrintTo(Backend b, std::ostream* os) { *os << BackendName(b); }

class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    database_ = std::make_unique<TestDatabase>(GetParam(), dir_);
    if (!database_->Available()) GTEST_SKIP() << database_->WhyUnavailable();
  }
  // A server on this test's database trusting `keys`.
  std::unique_ptr<TestServer> Start(const std::vector<std::string>& keys = {},
                                    const std::function<void(server::Settings&)>& adjust = nullptr) {
    return std::make_unique<TestServer>(database_->Database(), keys, adjust);
  }
  const std::string& Database() const { return database_->Database(); }

  testsupport::TempDir dir_{"glyphora-server-db"};
  std::unique_ptr<TestDatabase> database_;
};

#define GLYPHORA_ON_BOTH_BACKENDS(Suite)                                                           \
  INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::Values(Backend::Sqlite, Backend::Postgres), \
                           [](const ::testing::TestParamInfo<Backend>& info) { return BackendName(info.param); })

}  // namespace servertest
