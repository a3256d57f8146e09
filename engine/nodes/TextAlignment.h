#pragma once

namespace engine {

// Where the lines of a label sit across its width.
enum class TextHAlignment { Left, Center, Right };

// Where the block of lines sits in the height of a label with fixed dimensions.
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace engine
