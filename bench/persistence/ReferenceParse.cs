// Times the reference serialiser (the runtime's own BinaryFormatter) on
// save files, for the store's benchmarks. Built together with the shared
// NrbfReference.cs, which declares the save classes. Reads lines
//     parse<TAB>FILE<TAB>COUNT    or    serialise<TAB>FILE<TAB>COUNT
// and answers each with the seconds COUNT runs took, file bytes in memory.

using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class ReferenceParse
{
    public static int Main(string[] args)
    {
        var files = new Dictionary<string, byte[]>();
        var formatter = new BinaryFormatter();
        string line;
        while ((line = Console.ReadLine()) != null)
        {
            string[] part = line.Split('\t');
            byte[] bytes;
            if (!files.TryGetValue(part[1], out bytes)) files[part[1]] = bytes = File.ReadAllBytes(part[1]);
            int count = int.Parse(part[2], CultureInfo.InvariantCulture);
            object root = formatter.Deserialize(new MemoryStream(bytes, false));
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < count; i++)
            {
                if (part[0] == "parse")
                {
                    using (var input = new MemoryStream(bytes, false)) root = formatter.Deserialize(input);
                }
                else
                {
                    using (var output = new MemoryStream()) formatter.Serialize(output, root);
                }
            }
            watch.Stop();
            Console.WriteLine(watch.Elapsed.TotalSeconds.ToString("R", CultureInfo.InvariantCulture));
            Console.Out.Flush();
        }
        return 0;
    }
}
