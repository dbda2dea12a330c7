// GlShaderProgram: compiling and linking.
#include "platform/render/gl_shader_program.h"

#include <vector>

#include "platform/core/log.h"

namespace {
// GLSL 3.30 accepts precision qualifiers and ignores them; GLSL ES 3.00 needs them.
constexpr const char* kPrefix = "#version 330 core\nprecision highp float;\n";

// Compile builds one stage for Build from three strings joined in order: version and precision
// lines, prelude, body. GLSL wants #version first, so neither the prelude nor a body may bring its
// own. A failed stage is logged and deleted here and comes back as 0, so the caller owns only a
// nonzero result.
GLuint Compile(const std::string& name, GLenum stage, const char* body, const std::string& prelude) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[3] = {kPrefix, prelude.c_str(), body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so a reported length of 0 still gives the message a
        // terminated, empty string.
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error("Shader '" + name + (stage == GL_VERTEX_SHADER ? "' vertex" : "' fragment") +
                   " stage: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::unique_ptr<GlShaderProgram> GlShaderProgram::Build(const std::string& name, const char* vertexBody,
                                                        const char* fragmentBody, const std::string& prelude) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody, prelude);
    // The fragment stage is skipped once the vertex stage has failed, so on the failure path below
    // only vs can need deleting.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentBody, prelude) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    // From here the unique_ptr owns the program: returning nullptr after a failed link runs the
    // destructor, which deletes it.
    std::unique_ptr<GlShaderProgram> p(new GlShaderProgram());
    p->program_ = glCreateProgram();
    glAttachShader(p->program_, vs);
    glAttachShader(p->program_, fs);
    glLinkProgram(p->program_);
    // GL only marks an attached shader for deletion and frees it along with the program, so no
    // shader handles need keeping.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p->program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p->program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(p->program_, length, nullptr, log.data());
        Log::Error("Shader '" + name + "' does not link: " + log.data());
        return nullptr;
    }
    return p;
}

GlShaderProgram::~GlShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// A result of -1 is cached too, so a missing name costs one GL query. Cached locations stay valid
// because Build links the program just once.
GLint GlShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, location);
    return location;
}
