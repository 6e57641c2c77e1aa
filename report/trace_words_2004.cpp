// The Croatian lines of the trace steps of EN 1992-1-1:2004.
#include "report/trace_words.h"

namespace report {

std::string WordStep2004(const calc::TraceStep& step, const TRezultatProracuna& r) {
    (void)r;
    switch (step.rule) {
        default:
            return {};
    }
}

}  // namespace report
