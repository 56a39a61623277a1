// The context's class loader. Like Android's, it takes names in slash form
// ("java/util/HashMap") as well as dotted ones; OpenJDK's own loaders refuse slashes.
package standin;

public final class SlashClassLoader extends ClassLoader {
    public SlashClassLoader(ClassLoader parent) { super(parent); }

    @Override
    protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
        return super.loadClass(name.replace('/', '.'), resolve);
    }
}
