// PictureTrims: pictures stored cut down to their opaque part.
//
// The art tool stores some large, mostly transparent pictures as only the
// part that holds pixels and lists, in "trims.txt" beside them (the
// resource directory), the frame each was drawn on and where the stored
// part sits in it. A sprite made from such a picture has the frame's size
// and draws the stored part at its place (see Sprite), so positions, sizes
// and bounding boxes are those of the whole picture:
//
//     # comment
//     3_ArmsScene/character.png 768 1024 132 93 502 931 300 93 120 35 ...
//     name                      frame    left top width height  parts (pixels, from the top-left)
//
// then, four numbers each, the parts of the frame that hold the pixels
// (left top width height, inside the stored part, not overlapping): the
// sprite draws only those. No parts: the whole stored part.
//
// The table is read on first use and again when the resource directory
// changes. A missing table means no trimmed pictures; a line that is not
// one is logged and skipped, and the rest of the table still counts.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace loom {

struct PictureTrim {
    int frameWidth = 0, frameHeight = 0;      // the whole picture, pixels
    int left = 0, top = 0, width = 0, height = 0;  // the stored part in it
    struct Part {
        int left, top, width, height;
    };
    std::vector<Part> parts;  // in the frame; empty: the stored part
};

class PictureTrims {
public:
    static PictureTrims& shared();

    // The trim of the picture a sprite is made from (a name below the
    // resource directory, or its full path), or nullptr for a whole picture.
    const PictureTrim* find(const std::string& path);

    // Reads a table's text; `source` names it in log lines. Replaces what
    // was read before.
    void parse(const std::string& text, const std::string& source);
    size_t size() const { return byName_.size(); }

private:
    void refresh();

    std::string tablePath_;   // the table read, "" when there was none
    bool read_ = false;
    std::map<std::string, PictureTrim> byName_;
};

}  // namespace loom
