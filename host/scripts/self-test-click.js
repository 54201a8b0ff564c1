// Self-test only (NEUMORA_SELF_TEST): the body of an async function that
// clicks a link as the user would and tells whether the link opener took it.
// Arguments: href, target, button, altKey (0 or 1: the call takes no booleans).
const link = document.createElement('a');
link.href = href;
if (target) link.target = target;
link.textContent = 'self-test link';
document.body.appendChild(link);

// Added after the link opener's listener on the window, so it runs after it
// and sees its verdict; it then stops the browser's own navigation so that a
// link the opener left alone cannot take the page away during the test.
let seen = null;
const watch = (event) => {
    seen = event.defaultPrevented;
    event.preventDefault();
};
window.addEventListener('click', watch);
link.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, button, altKey: Boolean(altKey) }));
window.removeEventListener('click', watch);
link.remove();

// Messages reach the host in order: once this reply is in, an openUrl the
// opener sent has been handled.
await window.neumoraHost.greet('self-test');
return { defaultPrevented: seen, locationHref: location.href };
