// Threads go on running while a Linux process exits, and ours use static objects of cpprestsdk,
// websocketpp and Boost, the task pool among them. So the library never destroys its statics: the
// linker sends the registrations of their destructors here.

extern "C" {

using Destructor = void(void* object);

Destructor DestroyStreamsInit __asm__("_ZNSt8ios_base4InitD1Ev");
int Register(Destructor* destroy, void* object, void* module) __asm__("__real___cxa_atexit");
int RegisterInstead(Destructor* destroy, void* object, void* module) __asm__("__wrap___cxa_atexit");

int RegisterInstead(Destructor* destroy, void* object, void* module)
{
    // The host's std::cout is flushed only when the process's last std::ios_base::Init goes.
    return destroy == &DestroyStreamsInit ? Register(destroy, object, module) : 0;
}

} // extern "C"
