// This library is delivered beside the program and exports no function.
namespace {
[[maybe_unused]] constexpr int kUnused = 0;
}
