// SPDX-License-Identifier: GPL-2.0-or-later
// The rules at F1, page by page in the paged window.
#pragma once

namespace shell {

struct Program;

// Any key or click turns the page, Esc or the last page's key closes the
// window (showPages).
void showRules(Program& program);

}  // namespace shell
