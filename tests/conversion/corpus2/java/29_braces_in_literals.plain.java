String text = "if (a[i] == '{') { b = \"}\"; }";
int depth = 0, maxDepth = 0;
boolean ok = true;
for (int i = 0; i < text.length(); i++)
{
    char c = text.charAt(i);
    if (c == '{' || c == '(' || c == '[')
    {
        depth++;
        if (depth > maxDepth)
        {
            maxDepth = depth;
        }
    }
    else
    {
        if (c == '}' || c == ')' || c == ']')
        {
            if (depth == 0)
            {
                ok = false;
                break;
            }
            depth--;
        }
        else
        {
            if (c == '"')
            {
                do
                {
                    i++;
                } while (i < text.length() && text.charAt(i) != '"');
            }
        }
    }
}
if (depth != 0)
{
    ok = false;
}
String verdict = ok ? "balanced {}" : "not balanced }{";
System.out.println(verdict + ", deepest " + maxDepth);
String json = "{\"depth\": " + maxDepth + "}";
System.out.println(json);
char open = '{', close = '}';
System.out.println("" + open + close);
System.out.println("end");
