/*
 * Provides the shared machinery of the benchmark programs: one lazily opened libpq session, set-up
 * helpers that end the process on any SQL error, and registration of benchmark pairs. registerPair
 * records each pair in a process-wide list and registers its two functions under "<pair>/dataset"
 * and "<pair>/libpq". run parses the flags and opens the session before any output. It then hands
 * a RatioReporter to Google Benchmark, which collects per-iteration times by benchmark name as
 * runs arrive. At Finalize the reporter matches each recorded pair by name and prints the medians,
 * their ratio and the target verdict, and the exit code says whether any benchmark stopped with an
 * error.
 */
#include "BenchSupport.h"

#include <db/Database.h>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <map>
#include <memory>
#include <ostream>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

// Exits with status 2, which differs from the 1 that run returns when a benchmark reported an
// error.
[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
    std::exit(2);
}

// maxRatio of 0 or less means the pair has no target.
struct Pair {
    std::string name;
    double maxRatio;
};

std::vector<Pair> &pairs()
{
    static std::vector<Pair> p;
    return p;
}

// Takes the vector by value, so sorting leaves the caller's samples alone, and returns -1 when
// empty, the same marker Samples uses for a missing aggregate. Example: {3, 1, 2} gives 2; {4, 1,
// 3, 2} sorts to {1, 2, 3, 4} and gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> v)
{
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The console output as usual, plus a table of ratios once everything ran.
// Times are medians over the repetitions, per iteration, in seconds.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    // Prints first, then records under the function name, which is the full registered name such
    // as "read_10000x20/dataset". An errored run stores only its message. Each plain repetition
    // adds its accumulated times divided by its iteration count, so the samples are seconds per
    // iteration.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            Samples &s = m_samples[r.run_name.function_name];
            if (r.error_occurred) {
                s.error = r.error_message;
                continue;
            }
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                s.real.push_back(r.real_accumulated_time / double(r.iterations));
                s.cpu.push_back(r.cpu_accumulated_time / double(r.iterations));
            } else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                // Only aggregates are reported with --benchmark_report_aggregates_only.
                const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
                // The adjusted time is in the run's display unit; dividing by the unit multiplier
                // gives seconds, like the samples. Example: 12.5 ms with multiplier 1e3 gives
                // 0.0125 s.
                s.aggregateReal = r.GetAdjustedRealTime() / unit;
                s.aggregateCpu = r.GetAdjustedCPUTime() / unit;
            }
        }
    }

    // Pairs print in registration order and only when both sides reported. The header is written
    // just before the first such row, so a filter that selects no complete pair prints no table.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream &out = GetOutputStream();
        bool header = false;
        for (const Pair &p : pairs()) {
            auto ours = m_samples.find(p.name + "/dataset");
            auto raw = m_samples.find(p.name + "/libpq");
            if (ours == m_samples.end() || raw == m_samples.end()) continue;  // filtered out
            if (!header) {
                out << "\nRatios: our code / raw libpq (median time per iteration; machine: "
                    << benchmark::CPUInfo::Get().num_cpus << " cores)\n"
                    << std::left << std::setw(34) << "pair" << std::right << std::setw(14) << "dataset"
                    << std::setw(14) << "libpq" << std::setw(8) << "ratio" << std::setw(10) << "target"
                    << "  result  " << std::setw(0) << "client CPU: dataset / libpq\n";
                header = true;
            }
            out << std::left << std::setw(34) << p.name << std::right;
            if (!ours->second.error.empty() || !raw->second.error.empty()) {
                out << "  error: " << ours->second.error << raw->second.error << "\n";
                continue;
            }
            const double a = ours->second.realTime(), b = raw->second.realTime();
            const double ca = ours->second.cpuTime(), cb = raw->second.cpuTime();
            // Example: 0.012 s against 0.010 s prints "12.00 ms", "10.00 ms" and ratio 1.20; a
            // target of 1.5 shows "<= 1.50" and "ok", and a target of 1.1 shows "MISSED".
            const double ratio = a / b;
            out << std::fixed << std::setprecision(2) << std::setw(11) << a * 1e3 << " ms"
                << std::setw(11) << b * 1e3 << " ms" << std::setw(8) << ratio << std::setw(10)
                << (p.maxRatio > 0 ? "<= " + fmt(p.maxRatio) : std::string("-"))
                << (p.maxRatio <= 0 ? "  info    " : ratio <= p.maxRatio ? "  ok      " : "  MISSED  ")
                << ca * 1e3 << " ms / " << cb * 1e3 << " ms = " << ca / cb << "\n";
            // Clears std::fixed, because the stream is shared with the console output.
            out.unsetf(std::ios::floatfield);
        }
        out.flush();
    }

    bool hadError() const
    {
        return std::any_of(m_samples.begin(), m_samples.end(),
                           [](const auto &s) { return !s.second.error.empty(); });
    }

private:
    struct Samples {
        std::vector<double> real, cpu;
        // realTime and cpuTime fall back to these only when no per-iteration samples were kept.
        double aggregateReal = -1, aggregateCpu = -1;
        std::string error;
        double realTime() const { return real.empty() ? aggregateReal : median(real); }
        double cpuTime() const { return cpu.empty() ? aggregateCpu : median(cpu); }
    };

    static std::string fmt(double v)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        return buf;
    }

    std::map<std::string, Samples> m_samples;
};

} // namespace

// The lambda runs once, on the first call, and every later call returns the same session. An unset
// or empty variable, or a failed connect, ends the process through die.
PGconn *connection()
{
    static PGconn *conn = [] {
        const char *info = std::getenv("NORTA_BENCH_CONNINFO");
        if (!info || !*info)
            die("NORTA_BENCH_CONNINFO is not set (libpq conninfo of a database made from "
                "norta_template); bench/run.sh sets it");
        QString error;
        PGconn *c = db::connectRaw(QString::fromUtf8(info), &error);
        if (!c) die("cannot connect with NORTA_BENCH_CONNINFO: " + error.toStdString());
        return c;
    }();
    return conn;
}

// Accepts tuple results as well, so SELECTs of set-up routines pass. For a string of several
// statements, PQexec returns the last result, or the error of the statement that failed.
void execOrDie(PGconn *conn, const char *sql)
{
    std::unique_ptr<PGresult, void (*)(PGresult *)> res(PQexec(conn, sql), PQclear);
    const ExecStatusType st = PQresultStatus(res.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        die(std::string(PQerrorMessage(conn)) + "in: " + sql);
}

// Requires exactly one row and parses its first column's text with strtod, so counts, ids and sums
// all come back as double.
double scalarOrDie(PGconn *conn, const char *sql)
{
    std::unique_ptr<PGresult, void (*)(PGresult *)> res(PQexec(conn, sql), PQclear);
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK || PQntuples(res.get()) != 1)
        die(std::string(PQerrorMessage(conn)) + "in: " + sql);
    return std::strtod(PQgetvalue(res.get(), 0, 0), nullptr);
}

// Real time is used so that time spent waiting on the server counts.
void registerPair(const std::string &pair, double maxRatio, Function ours, Function raw)
{
    pairs().push_back({pair, maxRatio});
    for (auto &[suffix, fn] : {std::pair{"/dataset", ours}, std::pair{"/libpq", raw}})
        benchmark::RegisterBenchmark((pair + suffix).c_str(), fn)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
}

int run(int argc, char **argv)
{
    // The host program sets this for the module at start-up (without it glibc looks at
    // /etc/localtime on every date conversion): measure in the environment the module gets.
    // Both sides of a pair run in this process, so both get it.
    const char *tz = std::getenv("TZ");
    if ((!tz || !*tz) && access("/etc/localtime", F_OK) == 0) setenv("TZ", ":/etc/localtime", 1);
    // Checked before Initialize, which removes the flags it recognises from argv. A listing run
    // needs no database, so the connection below is skipped for it.
    const bool listOnly = std::any_of(argv + 1, argv + argc, [](const char *a) {
        const std::string s = a;
        return s.rfind("--benchmark_list_tests", 0) == 0 && s.find("=false") == std::string::npos;
    });
    benchmark::Initialize(&argc, argv);
    // Any flag still left is unknown, and the process exits with 2 before connecting.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    // Fail before the first header rather than halfway through the run.
    if (!listOnly) connection();
    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A benchmark that stopped with an error measured nothing: say so in the exit code.
    return reporter.hadError() ? 1 : 0;
}

} // namespace bench
