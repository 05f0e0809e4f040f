#pragma once

// The accessibility of the editing controls. The control's own accessible
// text reports every edit and caret move with its offset counted from the
// start of the text, which costs each key time in proportion to its place in
// the article. Without an assistive technology nobody listens: the controls
// then get a plain accessible interface, and the full one when one is
// active.
namespace VUREditorAccessibility {

// Once, before the first editing control is made.
void Install();

} // namespace VUREditorAccessibility
