// HostlessContext: a GL context of the library's own, for a host that brings
// none. A phone's host always draws on its surface's context; a host without
// GL (the JVM harness) installs one of these before the first init, from a
// unit of its own that registers itself as the library loads.
#pragma once

class HostlessContext {
public:
    virtual ~HostlessContext() = default;
    // Makes the context anew at this size and makes it current (a later
    // init stands for a recreated surface).
    virtual void remake(int width, int height) = 0;
    // Whether remake has been called.
    virtual bool made() const = 0;

    // Kept for the whole process; null until one is installed.
    static void install(HostlessContext* context);
    static HostlessContext* installed();
};
