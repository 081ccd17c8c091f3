// The run's state, and the API's names for its parts.
#include "checklib/run_state.h"

#include "checklib/random.h"
#include "checklib/stream.h"
#include "checklib/text.h"

namespace checklib {

namespace detail {
Run run;
const RunFlags& runFlags = run.flags;
}  // namespace detail

CheckStream& inputStream = detail::run.input;
CheckStream& outputStream = detail::run.output;
CheckStream& answerStream = detail::run.answer;
const char*& resultFileName = detail::run.resultFileName;
Random& rnd = detail::run.random;

}  // namespace checklib
