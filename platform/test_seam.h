#pragma once
// What a test puts in the place of something the layer would otherwise show, start or measure (a dialog,
// a message box, the help viewer, the clock): while an object of a seam class lives, the layer asks it
// instead. Seams of one class nest: the newest answers, and once it ends the one it hid answers again.
//
//     class HelpLaunchRecorder : public TestSeam<HelpLaunchRecorder> { ... };
//     if (HelpLaunchRecorder* recorder = HelpLaunchRecorder::Active()) ...
template <class Seam>
class TestSeam {
public:
    TestSeam(const TestSeam&) = delete;
    TestSeam& operator=(const TestSeam&) = delete;

    // The seam in force, or null.
    static Seam* Active() { return static_cast<Seam*>(s_active); }

protected:
    TestSeam() : m_outer(s_active) { s_active = this; }
    ~TestSeam() { s_active = m_outer; }

private:
    inline static TestSeam* s_active = nullptr;
    TestSeam* m_outer;
};
