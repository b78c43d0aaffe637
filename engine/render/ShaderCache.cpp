#include "engine/render/ShaderCache.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <string>

namespace loom {

namespace {

const char* kVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kTexturedFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* kColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color;
}
)";

GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log("shader compile failed: %s", buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

ShaderCache::Program link(const char* vs, const char* fs) {
    ShaderCache::Program p;
    GLuint v = compile(GL_VERTEX_SHADER, vs);
    GLuint f = compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return p;
    GLuint id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glBindAttribLocation(id, 0, "a_position");
    glBindAttribLocation(id, 1, "a_color");
    glBindAttribLocation(id, 2, "a_texCoord");
    glLinkProgram(id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetProgramInfoLog(id, sizeof buf, nullptr, buf);
        log("shader link failed: %s", buf);
        glDeleteProgram(id);
        return p;
    }
    p.id = id;
    p.aPosition = 0;
    p.aColor = 1;
    p.aTexCoord = 2;
    p.uProjection = glGetUniformLocation(id, "u_projection");
    p.uTexture = glGetUniformLocation(id, "u_texture");
    return p;
}

}  // namespace

ShaderCache& ShaderCache::shared() {
    static ShaderCache cache;
    return cache;
}

bool ShaderCache::loadDefaultShaders() {
    if (generation_ != Renderer::shared().contextGeneration()) forgetPrograms();
    generation_ = Renderer::shared().contextGeneration();
    const char* fragments[KindCount] = {kTexturedFragment, kColorFragment, kTexturedFragment};
    bool ok = true;
    for (int k = 0; k < KindCount; ++k) {
        if (!programs_[k].id) programs_[k] = link(kVertex, fragments[k]);
        ok = ok && programs_[k].id != 0;
    }
    return ok;
}

void ShaderCache::reloadDefaultShaders() {
    // Programs of the context still current are freed; a lost context's are
    // only forgotten. The renderer draws what it holds first and then no
    // longer trusts which program is bound.
    Renderer::shared().invalidateStateCache();
    if (generation_ == Renderer::shared().contextGeneration() && Renderer::shared().hasContext())
        deletePrograms();
    else
        forgetPrograms();
    loadDefaultShaders();
}

void ShaderCache::forgetPrograms() {
    for (auto& p : programs_) p = Program{};
}

void ShaderCache::deletePrograms() {
    for (auto& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    forgetPrograms();
    loadDefaultShaders();
}

}  // namespace loom
