// FileOperation: the server document cache, "ads.data" in the writable
// directory, with the shipped sample document as its fallback.
//
//     FileOperation::saveToFile(body);                 // replaces the cache
//     std::optional<std::string> text = FileOperation::readFile();
#pragma once

#include <optional>
#include <string>

class FileOperation {
public:
    static const char* cacheFileName() { return "ads.data"; }
    static const char* sampleFileName() { return "SampleJson.txt"; }

    // Full path of the cache file.
    static std::string cachePath();
    // Writes the text to a temporary file beside the cache and renames it
    // over the cache, so a failed or interrupted write leaves the old cache
    // whole. Logs "can not create file %s" when that is not possible.
    static bool saveToFile(const std::string& text);
    // The cache's text; without one, the sample's; without both, nothing.
    // The text read is logged (keys masked).
    static std::optional<std::string> readFile();
    // Removes what a killed write leaves in the writable directory: the
    // cache's temporary file and half-written icons ("*.png.part"). Run once
    // at launch, before any request is made.
    static void removeLeftovers();
};
