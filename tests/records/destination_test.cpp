// Where --records sends the records, and where their journal goes.
#include "records/destination.h"

#include "testing/qstring_printer.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

struct DestinationRow {
    const char* name;
    const char* text;
    const char* state;  // XDG_STATE_HOME; nullptr: unset
    const char* home;   // HOME; nullptr: unset
    // Expected: empty error means it parses.
    const char* error_start;
    records::Destination::Kind kind;
    const char* file_or_host;
    const char* user;
    const char* database;
    int port;
    const char* journal;
};

class DestinationTest : public ::testing::TestWithParam<DestinationRow> {
protected:
    void SetUp() override
    {
        saved_state_ = qgetenv("XDG_STATE_HOME");
        saved_home_ = qgetenv("HOME");
        had_state_ = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    }
    void TearDown() override
    {
        had_state_ ? qputenv("XDG_STATE_HOME", saved_state_) : qunsetenv("XDG_STATE_HOME");
        qputenv("HOME", saved_home_);
    }
    static void set(const char* name, const char* value) { value ? qputenv(name, value) : qunsetenv(name); }

private:
    QByteArray saved_state_, saved_home_;
    bool had_state_ = false;
};

using Kind = records::Destination::Kind;

const DestinationRow kRows[] = {
    {"DefaultInTheStateFolder", "", "/s", "/h", "", Kind::Sqlite, "/s/zelt/station.sqlite", "", "", -1,
     "/s/zelt/station.sqlite.journal.jsonl"},
    {"DefaultUnderHome", "", nullptr, "/h", "", Kind::Sqlite, "/h/.local/state/zelt/station.sqlite", "", "", -1,
     "/h/.local/state/zelt/station.sqlite.journal.jsonl"},
    {"NoDefaultWithoutStateOrHome", "", nullptr, nullptr, "neither XDG_STATE_HOME nor HOME is set", Kind::Sqlite,
     "", "", "", -1, ""},
    {"GivenFileWithItsJournalBeside", "/data/line1.sqlite", nullptr, nullptr, "", Kind::Sqlite,
     "/data/line1.sqlite", "", "", -1, "/data/line1.sqlite.journal.jsonl"},
    {"ServerByName", "postgresql://station@db.local/units", "/s", nullptr, "", Kind::Postgres, "db.local",
     "station", "units", -1, "/s/zelt/postgresql-db.local-units.journal.jsonl"},
    {"ServerWithPort", "postgresql://station@10.0.0.5:5433/units", "/s", nullptr, "", Kind::Postgres, "10.0.0.5",
     "station", "units", 5433, "/s/zelt/postgresql-10.0.0.5:5433-units.journal.jsonl"},
    {"ServerWithPassword", "postgresql://station:secret@db.local/units", "/s", nullptr, "", Kind::Postgres,
     "db.local", "station", "units", -1, "/s/zelt/postgresql-db.local-units.journal.jsonl"},
    {"ServerOnASocket", "postgresql://zelt@/postgres?host=/tmp/pg", "/s", nullptr, "", Kind::Postgres, "/tmp/pg",
     "zelt", "postgres", -1, "/s/zelt/postgresql-_tmp_pg-postgres.journal.jsonl"},
    {"ServerWithoutUser", "postgresql://db.local/units", "/s", nullptr, "postgresql://db.local/units is not",
     Kind::Postgres, "", "", "", -1, ""},
    {"ServerWithoutDatabase", "postgresql://station@db.local", "/s", nullptr, "postgresql://station@db.local is not",
     Kind::Postgres, "", "", "", -1, ""},
    {"ServerWithoutPlaceForTheJournal", "postgresql://station@db.local/units", nullptr, nullptr,
     "neither XDG_STATE_HOME nor HOME is set", Kind::Postgres, "", "", "", -1, ""},
};

TEST_P(DestinationTest, Parses)
{
    const DestinationRow& row = GetParam();
    set("XDG_STATE_HOME", row.state);
    set("HOME", row.home);
    QString error;
    const std::optional<records::Destination> d = records::parse_destination(row.text, &error);
    if (*row.error_start) {
        ASSERT_FALSE(d);
        EXPECT_TRUE(error.startsWith(row.error_start)) << error.toStdString();
        return;
    }
    ASSERT_TRUE(d) << error.toStdString();
    EXPECT_EQ(d->kind, row.kind);
    EXPECT_EQ(row.kind == Kind::Sqlite ? d->file : d->host, row.file_or_host);
    EXPECT_EQ(d->user, row.user);
    EXPECT_EQ(d->database, row.database);
    EXPECT_EQ(d->port, row.port);
    EXPECT_EQ(d->journal, row.journal);
    EXPECT_EQ(d->password, QString(row.text).contains(":secret") ? "secret" : "");
    // Messages name the place as it was given, less a password.
    EXPECT_EQ(d->describe(), row.kind == Kind::Postgres ? QString(row.text).remove(":secret") : d->file);
}

INSTANTIATE_TEST_SUITE_P(Rows, DestinationTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DestinationTest, RelativeFileIsTakenFromTheWorkingFolder)
{
    QString error;
    const auto d = records::parse_destination("line.sqlite", &error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->file, QDir::current().absoluteFilePath("line.sqlite"));
}

}  // namespace
