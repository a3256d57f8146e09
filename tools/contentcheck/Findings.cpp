/*
 * Appends findings by moving the four strings in; all() therefore lists them in call order.
 */
#include "tools/contentcheck/Findings.h"

#include <utility>

namespace Qv {

void Findings::add(std::string file, std::string entry, std::string key, std::string problem) {
    findings.push_back({std::move(file), std::move(entry), std::move(key), std::move(problem)});
}

}  // namespace Qv
