// The web build's <charconv> stand-in against what a complete library writes and reads (the values are
// libstdc++'s). Built with em++ and run under node by tools/web-test.sh.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// Counts mismatches over both tables, so one run reports all of them before the exit status is
// set.
int failures = 0;

void Expect(const std::string& what, const std::string& found, const std::string& wanted) {
    if (found != wanted) {
        std::printf("charconv: %s gave \"%s\", not \"%s\"\n", what.c_str(), found.c_str(), wanted.c_str());
        ++failures;
    }
}

// Without format arguments this asks for the shortest text that reads back as the same float. The
// end pointer sets the length, because to_chars writes no terminating zero.
template <class... Format> std::string Written(float value, Format... format) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return std::string(buffer, r.ptr);
}

// Packs the count of characters consumed, the outcome and the value into one string, so that a
// single comparison checks all three.
std::string Read(const char* text) {
    // A failed read must leave the value untouched, so -7 has to show up again in the invalid and
    // range cases.
    float value = -7.0f;
    const auto r = std::from_chars(text, text + std::strlen(text), value);
    char out[64];
    const char* ec = r.ec == std::errc()                      ? "ok"
                     : r.ec == std::errc::result_out_of_range ? "range"
                                                              : "invalid";
    // Nine significant digits tell any two floats apart, so 0.6 shows as 0.600000024.
    std::snprintf(out, sizeof out, "%d %s %.9g", int(r.ptr - text), ec, double(value));
    return out;
}

} // namespace

int main() {
    // The shortest form takes whichever notation is shorter: 1e7 becomes "1e+07", but 123456789 is
    // held as 123456792 and stays in plain digits.
    const struct {
        float value;
        const char* shortest;
        const char* scientific6;
    } written[] = {
        {0.0f, "0", "0.000000e+00"},
        {-0.0f, "-0", "-0.000000e+00"},
        {0.6f, "0.6", "6.000000e-01"},
        {12.5f, "12.5", "1.250000e+01"},
        {1e7f, "1e+07", "1.000000e+07"},
        {1.2345678e7f, "12345678", "1.234568e+07"},
        {1e-5f, "1e-05", "1.000000e-05"},
        {123456789.0f, "123456792", "1.234568e+08"},
        {3.4028235e38f, "3.4028235e+38", "3.402823e+38"},
        {1e-45f, "1e-45", "1.401298e-45"},
        {100.0f, "100", "1.000000e+02"},
        {2.5e-4f, "0.00025", "2.500000e-04"},
    };
    for (const auto& w : written) {
        Expect("to_chars " + std::string(w.shortest), Written(w.value), w.shortest);
        Expect("to_chars scientific " + std::string(w.scientific6),
               Written(w.value, std::chars_format::scientific, 6), w.scientific6);
    }
    // Reading stops at the first character that does not fit, so "1e" consumes only the 1 and
    // "0x1p3" only the 0. A leading plus or space is refused, and a number out of range still
    // counts its characters as consumed.
    const struct {
        const char* text;
        const char* read;
    } read[] = {
        {"0.6", "3 ok 0.600000024"},
        {"1e5", "3 ok 100000"},
        {"5.", "2 ok 5"},
        {".5", "2 ok 0.5"},
        {"-2.5e-3", "7 ok -0.00249999994"},
        {"abc", "0 invalid -7"},
        {"1e", "1 ok 1"},
        {"1e+", "1 ok 1"},
        {"0x1p3", "1 ok 0"},
        {"1e40", "4 range -7"},
        {"1e-50", "5 range -7"},
        {"12,5", "2 ok 12"},
        {"+1", "0 invalid -7"},
        {" 1", "0 invalid -7"},
        {"3.4028236e38", "12 range -7"},
    };
    for (const auto& r : read) {
        Expect(std::string("from_chars ") + r.text, Read(r.text), r.read);
    }
    std::printf(failures == 0 ? "ok: the web build's charconv reads and writes as libstdc++ does\n" : "");
    return failures == 0 ? 0 : 1;
}
